# make run  : install what is missing, build, prepare the program folder, start the program
# make test : the same set-up, then every test
BUILD_DIR ?= build
PROGRAM_DIR ?= prog
JOBS ?= 2

.PHONY: all deps configure build program-folder run test bench clean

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

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR) $(PROGRAM_DIR)
