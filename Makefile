# Short commands over the CMake build.  BUILD names the build folder.
BUILD ?= build
SAMPLE := samples/greeting.bin
DEMO := $(BUILD)/demo

.PHONY: all build programs test demo clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel

programs: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --parallel --target binglyph glyphbin

test: build
	cd $(BUILD) && ctest --output-on-failure --parallel $$(nproc)

demo: programs
	@rm -rf $(DEMO) && mkdir -p $(DEMO)
	@echo "== binglyph $(SAMPLE) $(DEMO)/greeting.txt"
	@$(BUILD)/binglyph $(SAMPLE) $(DEMO)/greeting.txt
	@echo "== glyphbin $(DEMO)/greeting.txt $(DEMO)/greeting.out"
	@$(BUILD)/glyphbin $(DEMO)/greeting.txt $(DEMO)/greeting.out
	@sh tests/same_with_fill.sh $(SAMPLE) $(DEMO)/greeting.out

clean:
	rm -rf $(BUILD)
