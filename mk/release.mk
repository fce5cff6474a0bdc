# ---- The release ----
#   make release   every artefact of the commit HEAD names, in release/,
#                  with SHA256SUMS (the builds in build-release/)
RELEASE ?= release
RELEASE_BUILD ?= $(BUILD)-release

.PHONY: release clean-release tools-release

# What the builds of every platform need, and the archive tools.
tools-release:
	$(call require_tools,make release,.ci/release.sh,git=git g++=g++ zip=zip unzip=unzip \
	  $(CROSS_TOOLS_aarch64) $(CROSS_TOOLS_s390x) $(CROSS_TOOLS_i386) \
	  $(WINDOWS_TOOLS) $(DOS_TOOLS) $(DOS_PACKAGE_TOOLS))

release: tools-release
	bash mk/release.sh $(RELEASE) $(RELEASE_BUILD) $(JOBS)

clean-release:
	rm -rf $(RELEASE) $(RELEASE_BUILD)
