# make run  : install what is missing, build, prepare the program folder, start the program
# make test : the same set-up, then every test
# make crash-test, make fuzz : the crash and fuzz tests, long runs
# make sanitize : every test built with ASan and UBSan in build-sanitize/
# make package : the Debian package (build/solvendix_VERSION_ARCH.deb)
BUILD_DIR ?= build
PROGRAM_DIR ?= prog
JOBS ?= 2

SANITIZE_DIR ?= build-sanitize

.PHONY: all deps configure build program-folder run test package bench crash-test fuzz sanitize clean

all: program-folder

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program folder as an installation lays it out: program, command-line tool,
# help file and the default password file (only when none is there yet).
program-folder: build
	@mkdir -p $(PROGRAM_DIR)
	@cp $(BUILD_DIR)/src/solvendix $(BUILD_DIR)/src/solvendix-cli $(PROGRAM_DIR)/
	@cp $(BUILD_DIR)/help/Solvendix.hlp $(PROGRAM_DIR)/
	@$(BUILD_DIR)/src/solvendix-install $(PROGRAM_DIR)

run: program-folder
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  cd $(PROGRAM_DIR) && ./solvendix; \
	else \
	  echo "Kein Bildschirm gefunden: das Programm startet unter xvfb-run."; \
	  cd $(PROGRAM_DIR) && xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ./solvendix; \
	fi

test: program-folder
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package with the programs, their package data, menu entry, icon and man page.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@ls $(BUILD_DIR)/solvendix_*.deb

# The crash test with many more kills than the regular test run.
crash-test: build
	@SOLVENDIX_CRASH_KILLS=$${SOLVENDIX_CRASH_KILLS:-1000} $(BUILD_DIR)/tests/core_tests --gtest_filter='CrashSafety.*'

# The fuzz tests with many more rounds than the regular test run.
fuzz: build
	@SOLVENDIX_FUZZ_ITERATIONS=$${SOLVENDIX_FUZZ_ITERATIONS:-1000} $(BUILD_DIR)/tests/core_tests --gtest_filter='Fuzz.*'

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLVENDIX_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done
	@for m in $(BUILD_DIR)/bench/*_measure; do echo "== $$m"; QT_QPA_PLATFORM=offscreen $$m; done

clean:
	rm -rf $(BUILD_DIR) $(PROGRAM_DIR) $(SANITIZE_DIR)
