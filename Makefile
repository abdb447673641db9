# The set-up commands: `make play` builds and starts the game, `make test` builds and runs every
# test, once plainly and once under the address and undefined-behaviour sanitizers. `make fuzz` runs
# every fuzz target for FUZZ_SECONDS (60) each; `make soak` plays QUARTET_SOAK_GAMES (2000) whole
# games under the sanitizers. `make web` builds the browser page into build/web (Debian's emscripten,
# libraries from scripts/build-web-deps), `make serve` serves it on 127.0.0.1 as a host would
# (compressed, with caching headers) with the studio's server behind it (quartet serve --web), `make
# web-size` says where its bytes go, `make web-test` plays it in headless chromium and measures its
# download and first frame, then with and without the studio's server. `make install` installs the
# release build under PREFIX (/usr/local; DESTDIR is honoured), `make uninstall` removes what it
# installed there (the same DESTDIR and PREFIX), `make deb` builds the Debian package.
NPROC := $(shell nproc)
RELEASE := build/release
ASAN := build/asan

.PHONY: play test bench deps release fuzz soak web serve web-test web-size install uninstall deb

deps:
	bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j$(NPROC)

play: release
	./$(RELEASE)/quartet

test: release
	cd $(RELEASE) && ctest --output-on-failure -j$(NPROC)
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTET_SANITIZE=ON
	cmake --build $(ASAN) -j$(NPROC) --target quartet_tests quartet
	cd $(ASAN) && ctest --output-on-failure -j$(NPROC)

PREFIX ?= /usr/local
# The lists of what each install wrote (one per DESTDIR and PREFIX), apart from CMake's own manifest,
# which every install rewrites.
INSTALLS := $(RELEASE)/installs

install: release
	DESTDIR="$(DESTDIR)" scripts/installed-files install $(RELEASE) "$(PREFIX)" $(INSTALLS)

uninstall:
	DESTDIR="$(DESTDIR)" scripts/installed-files uninstall "$(PREFIX)" $(INSTALLS)

deb: release
	cd $(RELEASE) && cpack -G DEB

bench: release
	./$(RELEASE)/quartet_bench

fuzz: deps
	bash scripts/run-fuzz

QUARTET_SOAK_GAMES ?= 2000
soak: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTET_SANITIZE=ON
	cmake --build $(ASAN) -j$(NPROC) --target quartet_tests quartet
	QUARTET_SOAK_GAMES=$(QUARTET_SOAK_GAMES) ./$(ASAN)/quartet_tests --gtest_filter='SoakTest.*'

WEB_DEPS := $(CURDIR)/build/web-deps
WEB_CMAKE := build/web-cmake
WEB_OUT := $(CURDIR)/build/web
WEB_PORT ?= 8080
WEB_JOBS ?= $(shell n=$$(nproc); echo $$((n < 8 ? n : 8)))
# Debian's emscripten finds node's modules (acorn) only here.
export NODE_PATH := /usr/share/nodejs

web:
	WEB_JOBS=$(WEB_JOBS) bash scripts/build-web-deps --prefix $(WEB_DEPS)
	emcmake cmake -S . -B $(WEB_CMAKE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=$(WEB_DEPS) \
		-DCMAKE_FIND_ROOT_PATH=$(WEB_DEPS) -DQUARTET_WEB_OUT=$(WEB_CMAKE)/out
	cmake --build $(WEB_CMAKE) -j$(WEB_JOBS)
	scripts/assemble-web-page $(WEB_CMAKE)/out $(WEB_OUT)

serve: web release
	mkdir -p build/serve
	./$(RELEASE)/quartet serve --web $(WEB_OUT) --port $(WEB_PORT) --db build/serve/scores.sqlite3

web-size: web
	scripts/web-size $(WEB_CMAKE) $(WEB_OUT)

# The desktop build is the one the page's replays and daily board are held to.
web-test: web release
	bash scripts/install-web-test-deps
	scripts/web-test $(WEB_OUT)
	scripts/web-server-test $(WEB_OUT) --quartet $(RELEASE)/quartet
