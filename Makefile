# The README's two commands: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
# `make install` / `make uninstall`: where (PREFIX) and under which staging
# root (DESTDIR, empty for the real system).
PREFIX     ?= /usr/local
DESTDIR    ?=
# `make fuzz`: seconds per fuzz target; the corpus grows in $(BUILD_FUZZ)/corpus.
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)

.PHONY: all deps build build-san build-fuzz run test test-unit test-san bench fuzz clean \
	install uninstall deb

all: build

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-san: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTNZ_SANITIZE=ON >/dev/null
	cmake --build $(BUILD_SAN) -j $(JOBS)

# libFuzzer targets need clang; only they are built in this tree.
build-fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTNZ_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers

# The program finds its picture datafile (drawn by the build) in the current folder.
run: build
	mkdir -p data && cp $(BUILD)/data/tnzdata.dat data/
	cd data && ../$(BUILD)/src/app/tonzeka

install: build
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD) --prefix '$(PREFIX)'

uninstall:
	@[ -f $(BUILD)/cmake_install.cmake ] || $(MAKE) --no-print-directory build
	DESTDIR='$(DESTDIR)' bash scripts/uninstall $(BUILD) '$(PREFIX)'

# The Debian package (dependencies found by dpkg-shlibdeps), written here as
# tonzeka_VERSION_ARCH.deb for `apt install ./tonzeka_*.deb`.
deb: build
	cd $(BUILD) && cpack -G DEB -B package >/dev/null
	cp $(BUILD)/package/tonzeka_*.deb .
	@ls tonzeka_*.deb

test: build build-san build-fuzz
	cd $(BUILD) && ctest --output-on-failure
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -L unit
	bash fuzz/run.sh $(BUILD_FUZZ) 30

fuzz: build-fuzz
	bash fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(BUILD_FUZZ)/corpus

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; \
	for s in bench/*.sh; do [ -f "$$s" ] && TNZ_BUILD=$(BUILD) bash "$$s"; done; true

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) tonzeka_*.deb
