// What engine modules need from the director's backend (not for screens).
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
namespace internal {

// The renderer of the open backend, or nullptr before init / after shutdown.
SDL_Renderer* currentRenderer();
// The surface SDL's software renderer draws the frame into (the offscreen frame or
// the window's), or nullptr with another renderer or none.
SDL_Surface* frameSurface();
// Changes whenever a renderer is created or destroyed.
unsigned rendererGeneration();
// For drawing calls made every frame: a failure (rc < 0) logs one line the first time
// for each `what`, then stays quiet; the frame goes on without that piece.
void renderCheck(int rc, const char* what);
// Drops the copies the renderer keeps made from a picture (by its serial) that were
// last on screen before frame shownBefore (Renderer::frameNumber; all of them by
// default, for a picture about to be destroyed).
void forgetCopies(uint64_t serial, uint64_t shownBefore = UINT64_MAX);
// Drops the renderer's working pictures (the scratch pictures that sizes met only in
// passing are stretched into, the pictures read back to be drawn at a new size each
// frame) last used before frame usedBefore (Renderer::frameNumber): an effect that
// grew a picture to the window's size leaves megabytes of them. Returns their bytes.
size_t releaseWorkingPictures(uint64_t usedBefore);
size_t workingPictureBytes();
// Drops every texture the renderer made for itself (before the renderer goes).
void clearRenderCaches();
// Makes one of the copies the renderer left for later (a picture drawn straight onto
// the frame the first time it met a size); false when none is waiting.
bool makeWaitingCopies();
// The access a picture's texture is made with (SDL_TextureAccess): streaming where the
// renderer stretches copies from its pixels itself.
int pictureAccess(SDL_Renderer* renderer);
// The most pixels a subtree drawn as one picture draws into it per frame while the
// picture is made (the rest waits for the next frames); returns the previous value.
// For tests: a small frame then takes several strips too.
long setPictureStripPixels(long pixels);
// Subtrees drawn as one picture whose picture is made and in use.
int picturesInUse();
// Pieces of one-off drawing work done so far (a kept copy stretched, turned or measured,
// a picture stretched straight onto the frame or read back, a label laid out): what a
// scene prepared ahead should not do in its first frame.
uint64_t oneOffWork();
void countOneOffWork();
// Multiplies the colours of w x h ARGB pixels (rows pitch bytes apart) by their alpha,
// in place: the kept copies the renderer blends itself.
void premultiply(uint32_t* pixels, int w, int h, int pitch);

}  // namespace internal
}  // namespace engine
