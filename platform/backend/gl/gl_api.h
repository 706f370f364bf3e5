/*
 * One macro list of names and types drives the declarations here, the definitions and the two ways
 * of loading, so a new entry point is one more line in that list. Load looks each name up at run
 * time, while LoadLinked takes the addresses of linked functions. One of them must succeed before
 * any call through gl::, because the pointers start out null. Prototypes are switched off only
 * when nobody has set the switch yet: a source that includes gl3.h first, as the linked loader
 * does, keeps the real prototypes whose addresses it needs.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at context creation so one build runs
// on an OpenGL ES 3.0 context and on a desktop 3.3 core context alike.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

namespace darts::gl {

// X(name, type-suffix): glName is loaded into gl::Name.
#define DARTS_GL_FUNCTIONS(X)                                      \
    X(GetString, PFNGLGETSTRINGPROC)                               \
    X(GetError, PFNGLGETERRORPROC)                                 \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                           \
    X(Viewport, PFNGLVIEWPORTPROC)                                 \
    X(Scissor, PFNGLSCISSORPROC)                                   \
    X(Enable, PFNGLENABLEPROC)                                     \
    X(Disable, PFNGLDISABLEPROC)                                   \
    X(CullFace, PFNGLCULLFACEPROC)                                 \
    X(ClearColor, PFNGLCLEARCOLORPROC)                             \
    X(Clear, PFNGLCLEARPROC)                                       \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)               \
    X(DepthMask, PFNGLDEPTHMASKPROC)                               \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                               \
    X(ColorMask, PFNGLCOLORMASKPROC)                               \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                             \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                       \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                             \
    X(BufferData, PFNGLBUFFERDATAPROC)                             \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                   \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)             \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                   \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)   \
    X(DisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC) \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)           \
    X(VertexAttrib4f, PFNGLVERTEXATTRIB4FPROC)                     \
    X(CreateShader, PFNGLCREATESHADERPROC)                         \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                         \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                       \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                           \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                 \
    X(DeleteShader, PFNGLDELETESHADERPROC)                         \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                       \
    X(AttachShader, PFNGLATTACHSHADERPROC)                         \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)             \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                           \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                         \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)               \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                       \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                             \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)             \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                               \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                               \
    X(Uniform3f, PFNGLUNIFORM3FPROC)                               \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                               \
    X(UniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                 \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                 \
    X(GenTextures, PFNGLGENTEXTURESPROC)                           \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                     \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                           \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                       \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                             \
    X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                       \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                       \
    X(GenerateMipmap, PFNGLGENERATEMIPMAPPROC)                     \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                           \
    X(ReadPixels, PFNGLREADPIXELSPROC)                             \
    X(Finish, PFNGLFINISHPROC)                                     \
    X(FenceSync, PFNGLFENCESYNCPROC)                               \
    X(ClientWaitSync, PFNGLCLIENTWAITSYNCPROC)                     \
    X(DeleteSync, PFNGLDELETESYNCPROC)                             \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                         \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)

// GetError, for example, becomes "extern PFNGLGETERRORPROC GetError;", so gl::GetError() is a call
// through a pointer. Without the gl prefix, and inside this namespace, it can't clash with a real
// glGetError. The type in the list has to match the name: Load casts whatever address it gets
// without a check, and a wrong type would only show when the call goes astray. The linked loader
// assigns without a cast, so there the compiler compares the two.
#define DARTS_GL_DECLARE(name, type) extern type name;
// Expanded inside the namespace, which puts the pointers in darts::gl. The list macro stays
// defined after this header because both loaders expand it again, each with its own X; the small
// helper macros are undefined right after use.
DARTS_GL_FUNCTIONS(DARTS_GL_DECLARE)
#undef DARTS_GL_DECLARE

// Finds one entry point by its name ("glClear") in the current context, or null.
using ProcAddress = void* (*)(const char* name);
// Loads every entry point through getProc; false names the first one missing.
bool Load(ProcAddress getProc, const char** missing);
// Takes every entry point from the GL library the program is linked with (the browser's).
bool LoadLinked(const char** missing);

}  // namespace darts::gl
