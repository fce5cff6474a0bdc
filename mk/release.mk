# ---- The release ----
#   make release   every artefact of the commit HEAD names, in release/,
#                  with SHA256SUMS (the builds in build-release/)
RELEASE ?= release
RELEASE_BUILD ?= $(BUILD)-release

.PHONY: release clean-release tools-release

# What the release builds of every platform need, which each one's
# platform.mk adds to RELEASE_TOOLS, and the archive tools.
tools-release:
	$(call require_tools,make release,.ci/release.sh,git=git zip=zip unzip=unzip $(RELEASE_TOOLS))

release: tools-release
	bash mk/release.sh $(RELEASE) $(RELEASE_BUILD) $(JOBS)

clean-release:
	rm -rf $(RELEASE) $(RELEASE_BUILD)
