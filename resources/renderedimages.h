#pragma once

#include <QtGlobal>

#include <span>

// An image drawn at build time: its pixels are premultiplied ARGB, row after row.
struct RenderedImage
{
    const char *name; // "toolbar/new", "toolbar/new@2x", "icons/vorn-16" …
    int width;
    int height;
    const quint32 *pixels;
};

// Every image the build rendered from the drawings in resources/.
std::span<const RenderedImage> renderedImages();
