# SPDX-License-Identifier: Zlib
# make web: the demo and the cube and overlay examples as web pages
# (WebAssembly on WebGL), built with Debian's emscripten from the same
# sources, under build/web: sferon-demo.html, sferon-cube.html and
# sferon-overlay.html, each with its .js and .wasm, and index.html linking
# them. The examples are built as a view of one's own is: against the view
# installed (for the browser) into build/web/prefix.
# make run-web: serves build/web on localhost and prints the address.
WEB := build/web
WEB_BUILD := $(WEB)/cmake
WEB_PREFIX := $(WEB)/prefix
WEB_CUBE := $(WEB)/cube
WEB_OVERLAY := $(WEB)/overlay
WEB_TOOLCHAIN := $(CURDIR)/cmake/toolchain-emscripten.cmake
WEB_PORT ?= 8080

.PHONY: web run-web deps-web

deps-web:
	@sh scripts/install-deps.sh web

web: deps-web
	cmake -S . -B $(WEB_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_INSTALL_PREFIX=$(CURDIR)/$(WEB_PREFIX)
	cmake --build $(WEB_BUILD) -j $(JOBS)
	cmake --install $(WEB_BUILD) > /dev/null
	cmake -S examples/cube -B $(WEB_CUBE) -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_PREFIX_PATH=$(CURDIR)/$(WEB_PREFIX)
	cmake --build $(WEB_CUBE) -j $(JOBS)
	cmake -S examples/overlay -B $(WEB_OVERLAY) -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_PREFIX_PATH=$(CURDIR)/$(WEB_PREFIX)
	cmake --build $(WEB_OVERLAY) -j $(JOBS)
	cp $(WEB_BUILD)/app/sferon-demo.html $(WEB_BUILD)/app/sferon-demo.js $(WEB_BUILD)/app/sferon-demo.wasm $(WEB)/
	cp $(WEB_CUBE)/sferon-cube.html $(WEB_CUBE)/sferon-cube.js $(WEB_CUBE)/sferon-cube.wasm $(WEB)/
	cp $(WEB_OVERLAY)/sferon-overlay.html $(WEB_OVERLAY)/sferon-overlay.js $(WEB_OVERLAY)/sferon-overlay.wasm $(WEB)/
	cp platform/web/index.html $(WEB)/index.html
	@echo "The pages are in $(WEB): put index.html and sferon-*.html, .js and .wasm on a web server"

run-web: web
	node scripts/serve-web.mjs $(WEB) $(WEB_PORT)
