# Short commands over the CMake build.  BUILD names the build folder.
BUILD ?= build
SAMPLE := samples/greeting.bin
DEMO := $(BUILD)/demo

PORTABLE_BUILD ?= $(BUILD)-portable

.PHONY: all build programs test test-portable bench demo clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel

programs: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel --target binglyph glyphbin

test: build
	cd $(BUILD) && ctest --output-on-failure --parallel $$(nproc)

# The same tests on a build without any vector code.
test-portable:
	$(MAKE) test BUILD=$(PORTABLE_BUILD) CMAKE_OPTIONS=-DGLYPH_PORTABLE_ONLY=ON

bench: build
	$(BUILD)/bench/line_kernels_bench
	sh bench/compare_programs.sh $(BUILD)

demo: programs
	@rm -rf $(DEMO) && mkdir -p $(DEMO)
	@echo "== binglyph $(SAMPLE) $(DEMO)/greeting.txt"
	@$(BUILD)/binglyph $(SAMPLE) $(DEMO)/greeting.txt
	@echo "== glyphbin $(DEMO)/greeting.txt $(DEMO)/greeting.out"
	@$(BUILD)/glyphbin $(DEMO)/greeting.txt $(DEMO)/greeting.out
	@sh tests/same_with_fill.sh $(SAMPLE) $(DEMO)/greeting.out

clean:
	rm -rf $(BUILD) $(PORTABLE_BUILD)

# Install under PREFIX (staged below DESTDIR when it is set), and build the
# .deb and .tar.gz packages in $(BUILD).
PREFIX ?= /usr/local

.PHONY: install package

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	cmake --build $(BUILD) --target package
