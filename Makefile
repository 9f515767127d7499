# The README's commands. Each installs what is missing first (Debian packages only).
# One compile job per core, but no more than one per 1.5 GiB of available memory (sanitizer builds are large).
JOBS ?= $(shell awk -v cores=$$(nproc) '/MemAvailable/ { j = int($$2 / 1572864); if (j < 1) j = 1; print (j < cores ? j : cores) }' /proc/meminfo)
TEST_DIR := build/test
RELEASE_DIR := build/release
CMAKE_COMMON := -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc

.PHONY: deps test bench release play screenshot clean

deps:
	@bash scripts/install-deps.sh

# Sanitizer build (ASan + UBSan), warnings as errors, every suite through CTest.
test: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DCUBEHOOK_SANITIZE=ON -DCUBEHOOK_WERROR=ON -DCUBEHOOK_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 600 -j $(JOBS)

release: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DCUBEHOOK_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Every benchmark binary, one JSON file each under build/bench/.
bench: release
	@mkdir -p build/bench
	@for b in $(RELEASE_DIR)/bench-bin/*; do \
	  [ -x "$$b" ] || continue; \
	  echo "== $$(basename $$b)"; \
	  "$$b" --benchmark_out=build/bench/$$(basename $$b).json --benchmark_out_format=json || exit 1; \
	done

# The game in a window (540x960, portrait).
play: release
	./$(RELEASE_DIR)/cubehook

# Thirty frames offscreen (no display needed), the last one saved as build/screenshot.png.
screenshot: release
	SDL_AUDIODRIVER=dummy ./$(RELEASE_DIR)/cubehook --offscreen --frames 30 --screenshot build/screenshot.png

clean:
	rm -rf build
