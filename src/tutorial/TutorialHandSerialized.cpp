// The authoring class registers itself by name with the header; this unit keeps it in the library.
#include "tutorial/TutorialHandSerialized.h"
