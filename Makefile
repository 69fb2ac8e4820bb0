# The two commands: `make run` (set up, build, start the game) and
# `make test` (set up, build, run every test, also under the sanitizers).

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN ?= build-asan
WIN ?= build-win
CMAKE_FLAGS ?=
# New build directories use Ninja where it is installed (scripts/setup.sh
# installs it): it compiles a layer's files while the layers below still link.
ifneq ($(shell command -v ninja 2>/dev/null),)
export CMAKE_GENERATOR ?= Ninja
endif
ARGS ?=

.PHONY: all setup setup-test configure build run test test-fast test-asan check-seam format format-check tidy bench bench-window \
        soak fuzz fuzz-long screens golden clean setup-windows windows test-windows test-windows-smoke setup-deb deb test-deb

all: build

setup:
	@sh scripts/setup.sh

setup-test:
	@sh scripts/setup.sh --test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/game/tabiwaru $(ARGS)

check-seam:
	@sh scripts/check-seam.sh

# The sources' style (.clang-format): `make format` rewrites, the check lists.
format: setup-test
	@sh scripts/format.sh

format-check:
	@sh scripts/format.sh --check

# clang-tidy's checks that find real faults (.clang-tidy), over the game and tools.
tidy: setup-test configure
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option '$(CURDIR)/(src|tools)/.*\.cpp'

test-fast: setup-test check-seam format-check configure
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'soak-long'

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DTABI_SANITIZE=ON -DTABI_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

test-asan: setup-test $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE 'soak-long|bench'

test: test-fast test-asan
	@if [ -f fuzz/CMakeLists.txt ]; then $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$${FUZZ_SECONDS:-10}; fi
	@$(MAKE) --no-print-directory test-windows-smoke

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@sh bench/timedemo.sh $(BUILD)/game

# The game in a window of its own X server beside Debian's lbreakout2 (when
# installed): CPU, memory and frame intervals. Needs the test set-up's Xvfb.
bench-window: setup-test build
	@sh bench/window.sh $(BUILD)/game

soak: build
	cd $(BUILD) && ctest --output-on-failure -L 'soak-long'

# Every menu screen in a real window under Xvfb, and a contact sheet of them
# (build/screens/contact-sheet.png).
screens: setup-test build
	@sh scripts/screens.sh $(BUILD)

# The scenes' golden pictures anew: tests/app/golden_scenes.txt from headless
# runs, the pictures in build/golden/ (and a contact sheet of them) to look at
# before committing the hashes.
golden: build
	cd $(BUILD) && TABI_GOLDEN_UPDATE=1 ./tests/test_app --gtest_filter='Scenes/GoldenScenes.*' --gtest_brief=1
	@if command -v montage >/dev/null; then \
	  montage -label '%t' $(BUILD)/golden/*.bmp -tile 4x -geometry +4+4 $(BUILD)/golden/contact-sheet.png; fi
	@echo "golden: tests/app/golden_scenes.txt written; look at $(BUILD)/golden/ before committing it"

FUZZ_SECONDS ?= 60
# The fuzzers alone are built with clang; the seeds come from the game
# directory of the normal build.
fuzz: setup-test build
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTABI_FUZZ=ON -DTABI_TESTS=OFF -DTABI_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	sh scripts/run-fuzz.sh build-fuzz $(FUZZ_SECONDS) $(BUILD)/game

# A long campaign: every fuzz target at once for FUZZ_LONG_SECONDS (an hour),
# the corpus kept between runs in fuzz/corpus/.
FUZZ_LONG_SECONDS ?= 3600
fuzz-long: setup-test build
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTABI_FUZZ=ON -DTABI_TESTS=OFF -DTABI_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	sh scripts/run-fuzz.sh --long build-fuzz $(FUZZ_LONG_SECONDS) $(BUILD)/game

# The Windows game, cross-built with MinGW-w64: $(WIN)/game/, the zip a
# player unpacks, $(WIN)/tabiwaru-windows.zip, and the installer beside it,
# $(WIN)/tabiwaru-windows-setup.exe. Its data comes from the Linux
# build's game directory.
setup-windows:
	@sh scripts/setup.sh --windows

$(WIN)/CMakeCache.txt:
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTABI_HOST_GAME_DIR=$(CURDIR)/$(BUILD)/game $(CMAKE_FLAGS)

windows: build setup-windows $(WIN)/CMakeCache.txt
	cmake --build $(WIN) -j $(JOBS) --target tabiwaru tabiwaru-tool game_data
	cmake --build $(WIN) --target zip installer

# Every Windows test under Wine: the suites of the layers without a window,
# the state dumps against Linux, the window, the mascot link.
test-windows: windows
	cmake --build $(WIN) -j $(JOBS)
	cd $(WIN) && ctest --output-on-failure -j $(JOBS) -L windows

# What make test runs of them, within its time: the game built for Windows,
# its state dumps against Linux and its window. Run when the Windows tools can
# be had (as root they are installed); otherwise skipped, saying so, except
# under CI (CI=true), where a missing tool chain fails.
test-windows-smoke:
	@if sh scripts/setup.sh --windows; then \
	  $(MAKE) --no-print-directory $(WIN)/CMakeCache.txt && \
	  cmake --build $(WIN) -j $(JOBS) --target tabiwaru game_data && \
	  (cd $(WIN) && ctest --output-on-failure -j $(JOBS) -L windows-smoke) && \
	  echo "make test: the Windows smoke passed; make test-windows runs every Windows test"; \
	elif [ "$${CI:-}" = true ]; then \
	  echo "make test: FAILED: the Windows tools could not be installed, and CI runs the Windows tests"; exit 1; \
	else \
	  echo "make test: the Windows tests were SKIPPED (no MinGW-w64 or Wine; sh scripts/setup.sh --windows as root installs them)"; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN) $(WIN) build-fuzz

# The Debian package (debian/, debhelper): $(DEB)/tabiwaru_*.deb, lintian
# clean of errors. test-deb installs it with apt-get, plays it as an ordinary
# user headless and in a window under Xvfb, and purges it: it needs root and
# apt, so it is not part of make test.
DEB ?= build-deb
setup-deb:
	@sh scripts/setup.sh --deb

deb: setup-deb
	@sh scripts/deb.sh $(DEB) $(JOBS)

test-deb: deb
	@sh tests/deb/deb_check.sh $(DEB)
