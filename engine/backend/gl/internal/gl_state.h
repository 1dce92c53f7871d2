// Fixed-function state the renderer changes, remembered so a run of equal draws sets it once.
#pragma once

#include "engine/backend/gl/gl_api.h"

#include "engine/render/material.h"

namespace engine {

struct GlState {
    int blend = -1;  // BlendMode, -1 unknown
    int depthWrite = -1;
    int depthTest = -1;
    int cull = -1;

    void Forget() { blend = depthWrite = depthTest = cull = -1; }

    void Blend(BlendMode mode) {
        int value = static_cast<int>(mode);
        if (value == blend) return;
        blend = value;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // Alpha ends up 1 over opaque pixels, so screenshots come out opaque.
        if (mode == BlendMode::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    void DepthWrite(bool on) {
        if (static_cast<int>(on) == depthWrite) return;
        depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }

    void DepthTest(bool on) {
        if (static_cast<int>(on) == depthTest) return;
        depthTest = on;
        if (on) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }

    void Cull(bool on) {
        if (static_cast<int>(on) == cull) return;
        cull = on;
        if (on) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
};

}  // namespace engine
