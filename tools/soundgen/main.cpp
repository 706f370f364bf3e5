// darts_soundgen OUTDIR: writes every game sound as OUTDIR/Sound/<name>.wav.
#include <cstdio>

#include "tools/soundgen/SoundGen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: darts_soundgen OUTDIR (writes OUTDIR/Sound/*.wav)\n");
        return 2;
    }
    return darts::soundgen::WriteAll(argv[1]) ? 0 : 1;
}
