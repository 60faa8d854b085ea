// The libraries the desktop build opens when first needed (font.cpp, mixer_device.cpp) are
// linked into the page: their functions by name, for SharedLibrary's web branch.
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>
#include <iterator>

namespace {

// Holding the address as void* lets functions of different signatures share one table.
struct Symbol {
    const char* name;
    void* address;
};

// F is deduced from the function passed, and its type is lost in the cast: the caller must cast
// back to the exact signature, since WebAssembly traps an indirect call whose type differs.
template <typename F>
Symbol S(const char* name, F* f) {
    return {name, reinterpret_cast<void*>(f)};
}

// Matches the whole name, case included; null when no row has it.
const Symbol* Find(const Symbol* table, size_t n, const char* name) {
    for (size_t i = 0; i < n; ++i)
        if (std::strcmp(table[i].name, name) == 0) return &table[i];
    return nullptr;
}

}  // namespace

// Answers both "is this library there" (null `name`) and "where is this function". `library` must
// not be null, as strncmp reads it.
extern "C" void* ko_linked_library_symbol(const char* library, const char* name) {
    // Only functions with a row here can be found, so a newly used one needs its own.
    static const Symbol ttf[] = {
        S("TTF_Init", TTF_Init),
        S("TTF_Quit", TTF_Quit),
        S("TTF_OpenFont", TTF_OpenFont),
        S("TTF_CloseFont", TTF_CloseFont),
        S("TTF_SetFontSize", TTF_SetFontSize),
        S("TTF_SetFontStyle", TTF_SetFontStyle),
        S("TTF_GlyphIsProvided32", TTF_GlyphIsProvided32),
        S("TTF_GlyphMetrics32", TTF_GlyphMetrics32),
        S("TTF_FontAscent", TTF_FontAscent),
        S("TTF_FontDescent", TTF_FontDescent),
        S("TTF_FontLineSkip", TTF_FontLineSkip),
        S("TTF_RenderGlyph32_Blended", TTF_RenderGlyph32_Blended),
    };
    static const Symbol mixer[] = {
        S("Mix_OpenAudio", Mix_OpenAudio),
        S("Mix_CloseAudio", Mix_CloseAudio),
        S("Mix_AllocateChannels", Mix_AllocateChannels),
        S("Mix_LoadWAV_RW", Mix_LoadWAV_RW),
        S("Mix_FreeChunk", Mix_FreeChunk),
        S("Mix_PlayChannelTimed", Mix_PlayChannelTimed),
        S("Mix_HaltChannel", Mix_HaltChannel),
        S("Mix_Volume", Mix_Volume),
        S("Mix_Playing", Mix_Playing),
        S("Mix_GetChunk", Mix_GetChunk),
    };
    // Its address serves only as a non-null answer; it is not a function to call.
    static const Symbol kAny{"", nullptr};
    const Symbol* table = nullptr;
    size_t n = 0;
    // Compares just the first 11 characters, so a versioned name such as libSDL2_ttf-2.0.so.0
    // matches too.
    if (std::strncmp(library, "libSDL2_ttf", 11) == 0) {
        table = ttf;
        n = std::size(ttf);
    } else if (std::strncmp(library, "libSDL2_mixer", 13) == 0) {
        table = mixer;
        n = std::size(mixer);
    }
    if (!table) return nullptr;
    if (!name) return const_cast<Symbol*>(&kAny);  // the library is there
    const Symbol* s = Find(table, n, name);
    return s ? s->address : nullptr;
}
