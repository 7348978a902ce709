/*
 * A frame takes two passes: all quads are first sorted into batches, then each batch becomes one
 * draw call. Both run between the texture store's `beginFrame` and `endFrame`. The batches stay
 * until the next frame, which is what `drawCalls` counts.
 */
#include "engine/render/Renderer.h"

#include "engine/render/FrameBuilder.h"

namespace engine {

struct Renderer::Parts {
    TextureStore textures;
    Batcher batcher;
    Shaders shaders;
};

Renderer::Renderer() : parts(std::make_unique<Parts>()) {}

Renderer::~Renderer() = default;

void Renderer::draw(const DrawList& list, const Viewport& viewport) {
    parts->textures.beginFrame(viewport.pixelScale());
    FrameBuilder frame(viewport, parts->textures, parts->batcher);
    for (const Quad& quad : list.quads()) {
        frame.add(quad);
    }

    glViewport(0, 0, viewport.drawable.width, viewport.drawable.height);
    glDisable(GL_DITHER);
    if (!frame.coversDrawable()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const Batch& batch : parts->batcher.batches()) {
        if (batch.state.mask != nullptr) {
            // Unit 1 is where the shaders look for the mask. Unit 0 must be active again
            // afterwards, since `bind` acts on the active unit and the picture belongs there.
            glActiveTexture(GL_TEXTURE1);
            batch.state.mask->bind();
            glActiveTexture(GL_TEXTURE0);
        }
        batch.state.texture->bind();
        // This points GL at the batch's own vertices, so it must precede the draw call that reads
        // them.
        parts->shaders.use(batch.state.shading, batch.vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    checkGl();
    parts->textures.endFrame();
}

int Renderer::drawCalls() const {
    return static_cast<int>(parts->batcher.batches().size());
}

std::size_t Renderer::textureCount() const {
    return parts->textures.textureCount();
}

std::size_t Renderer::textureBytes() const {
    return parts->textures.textureBytes();
}

} // namespace engine
