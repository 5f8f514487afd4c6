# The two commands: `make demo` and `make test`. Both install what is missing on a
# fresh Debian machine (as root), configure, build, then run.

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)

DEBS = cmake ninja-build g++ clang libsqlite3-dev libfreetype-dev libfontconfig-dev \
       fonts-liberation2 fonts-dejavu-core libpng-dev libsdl2-dev nlohmann-json3-dev \
       libgtest-dev libgmock-dev libbenchmark-dev libcups2-dev xvfb libclang-rt-14-dev \
       fonts-vlgothic fonts-dejavu-extra libxtst-dev libxfixes-dev \
       clang-format ccache

# The print server the server-queue tests start (tests/cups): its scheduler and client
# programs only, and the window manager the display tests run the windows under
# (tests/display), installed without the recommended packages (filters, drivers,
# menus, ...).
DEBS_NO_RECOMMENDS = cups-daemon cups-client openbox

.PHONY: all deps build build-asan build-tsan test test-asan stress demo snapshots bench art format format-check clean

all: build

# Installs the Debian packages that are not there yet; `apt-get update` runs only when
# something is missing.
deps:
	@missing=""; for p in $(DEBS); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	@missing=""; for p in $(DEBS_NO_RECOMMENDS); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing without recommended packages:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
	    --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DPPDUI_SANITIZE=ON -DPPDUI_FUZZ=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# ThreadSanitizer build of the concurrency tests only (tests/*_tsan).
build-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPPDUI_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_core_tsan

test: build build-asan build-tsan
	@echo "== every source file as .clang-format lays it out (make format fixes it)"
	@$(MAKE) --no-print-directory format-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	TSAN_OPTIONS=halt_on_error=1 ./$(TSAN_BUILD)/bin/test_core_tsan

# The suite several times in a row on a clean clone, at -j 2 and -j $(nproc), with each
# run's failures (tools/stress-tests --help); for example
# make stress STRESS="--runs 5 --load --private-tmp".
STRESS ?=
stress: deps
	python3 tools/stress-tests $(STRESS)

# The demo machine is kept in $(BUILD)/demo-root (made afresh each time) so that the
# sheet can be opened on it afterwards; the pictures go to $(BUILD)/demo.
DEMO_ROOT = $(abspath $(BUILD))/demo-root
demo: build
	@root=$(DEMO_ROOT); rm -rf $$root; mkdir -p $$root; p="./$(BUILD)/bin/ppdui --root $$root"; \
	name="Demo PL-7350"; \
	echo "== a fresh machine under $$root: install the demo printer from its PPD file"; \
	$$p machine set admin yes >/dev/null; \
	$$p printer add "$$name" --ppd host/demo/CV7350.PPD; \
	echo; echo "== what the driver tells applications"; \
	$$p caps "$$name" papernames; $$p caps "$$name" bins; $$p caps "$$name" binnames; \
	$$p caps "$$name" enumresolutions; $$p caps "$$name" copies; \
	echo; echo "== the driver's default settings (public part)"; \
	$$p devmode defaults "$$name" --out $$root/defaults.dm; \
	$$p devmode dump $$root/defaults.dm | grep '^public\.'; \
	echo; echo "== converted to the older format and back"; \
	$$p devmode convert $$root/defaults.dm --to older --out $$root/older.dm; \
	$$p devmode convert $$root/older.dm --to current --out $$root/current.dm; \
	echo; echo "== the print-time check: a job that fits, and one on a user-defined paper"; \
	$$p query-print "$$name" $$root/current.dm; \
	cp $$root/current.dm $$root/custom.dm; $$p devmode set $$root/custom.dm dmPaperSize 256; \
	$$p query-print "$$name" $$root/custom.dm; \
	echo; echo "== the document sheet's four pages as pictures"; \
	mkdir -p $(BUILD)/demo && (cd $(BUILD)/demo && $(abspath $(BUILD))/bin/ppdui --root $$root \
	  sheet "$$name" --script $(abspath host/scripts/demo-pages.ui) >/dev/null) && \
	for page in basic advanced accessories support; do echo "  $(BUILD)/demo/demo-$$page.png"; done; \
	if [ -n "$$DISPLAY" ]; then \
	  echo; echo "== the sheet on the display $$DISPLAY (a real window until it is closed):"; \
	  echo "  ./$(BUILD)/bin/ppdui --root $$root sheet \"$$name\" --show"; \
	fi

# The pictures in docs/, all made again from the scripts in tools/snapshots on a fresh
# machine root with a fixed country and clock: the demo printer, the same with every
# option installed (and as a family-0 printer), one at a parallel port whose simulated
# printer Auto Detect asks, and one whose description adds A3; then the standard
# controls and the module's pictures. The watermark comes last: the watermarks are
# the user's, shared by every printer.
SNAP = tools/snapshots
snapshots: build
	@root=$$(mktemp -d /tmp/ppdui-snapshots-XXXXXX); p="./$(BUILD)/bin/ppdui --root $$root"; \
	name="Demo PL-7350"; full="Demo PL-7350 Options"; lpt="Demo PL-7350 Parallel"; \
	fin="Demo PL-7350 Finisher"; \
	$$p machine set admin yes >/dev/null && $$p machine set country 1 >/dev/null && \
	$$p machine set clock 2027-01-04T09:30:00 >/dev/null && \
	$$p printer add "$$name" --ppd host/demo/CV7350.PPD >/dev/null && \
	$$p printer add "$$full" --ppd host/demo/CV7350.PPD >/dev/null && \
	$$p printer add "$$lpt" --ppd host/demo/CV7350.PPD --port LPT1: >/dev/null && \
	$$p printer add "Demo PL-7350 A3" --ppd $(SNAP)/CV7350A3.PPD \
	  --driver "Corvale PL-7350 A3" >/dev/null && \
	$$p data set "$$full" ACC number 0x5307 >/dev/null && \
	$$p profile set kvqv5001.ini "Mailbox,USB001" Protect 7 >/dev/null && \
	$$p device set "$$lpt" --option INTRAY:GS-6000=1,2 --option OUTTRAY:QV-6100=1 \
	  --memory 65536 --tray Tray1=A4,1 --tray Tray2=LETTER,2 --macro 7=Seven --macro 9=Nine \
	  >/dev/null && \
	$$p devmode defaults "$$full" --out $$root/family1.dm >/dev/null && \
	$$p printer add "$$fin" --ppd host/demo/CV7350.PPD >/dev/null && \
	$$p data set "$$fin" ACC number 0x0030 >/dev/null && \
	$$p devmode defaults "$$name" --out $$root/family0.dm >/dev/null && \
	cp $$root/family0.dm $$root/family2.dm && \
	family() { printf "\\03$$2" | dd of=$$1 bs=1 seek=1356 conv=notrunc 2>/dev/null; } && \
	family $$root/family0.dm 4 && family $$root/family2.dm 6 && \
	cp $(SNAP)/stamp.bmp $$root/drive_c/stamp.bmp && \
	run() { printer="$$1"; script="$$2"; shift 2; \
	  $$p sheet "$$printer" --check-layout --script $(SNAP)/$$script.ui "$$@" >/dev/null || \
	  { echo "snapshots: $$script failed"; return 1; }; echo "  $$script"; }; \
	run "$$name" demo-pages && run "$$name" demo-basic-variants && \
	run "$$full" destination && run "$$lpt" accessories && \
	run "Demo PL-7350 A3" fit-to-paper && run "$$full" family1 --in $$root/family1.dm && \
	run "$$name" family0 --in $$root/family0.dm && \
	run "$$fin" destination-finisher --in $$root/family2.dm && \
	run "$$name" demo-watermark && \
	$$p ui run $(SNAP)/sample-dialog.ui >/dev/null && echo "  sample-dialog" && \
	PPDUI_GALLERY_PNG=docs/controls-gallery.png ./$(BUILD)/bin/test_gdi \
	  --gtest_filter=Paint.GalleryPicture >/dev/null && echo "  controls-gallery" && \
	cp $(BUILD)/art/overview.png docs/pictures.png && echo "  pictures"; \
	status=$$?; $$p companions stop --all >/dev/null 2>&1; rm -rf $$root; exit $$status

bench: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPPDUI_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# Draws the module's pictures again (tools/art) into $(BUILD)/art, with an overview of
# them all in $(BUILD)/art/overview.png; every build does the same when the drawing
# program changed.
art: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target ppdui_art_files

# The C and C++ sources of every folder, formatted by .clang-format; format-check
# only reports the files that differ (and fails when there is any).
FORMAT_FILES = find platform src host companions tests fuzz bench tools \
               \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0

format:
	$(FORMAT_FILES) | xargs -0 clang-format -i

format-check:
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
