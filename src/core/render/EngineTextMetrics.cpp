/*
 * Measures text through the shared text engine, rounding to the nearest integer.
 */
#include "core/render/EngineTextMetrics.h"

#include "core/render/TextEngine.h"

#include <QtMath>

EngineTextMetrics::EngineTextMetrics(const FontSpec &font)
    : m_font(font)
{
}

int EngineTextMetrics::textWidth(const QString &text) const
{
    return qRound(TextEngine::instance().textWidth(m_font, text));
}

int EngineTextMetrics::textHeight(const QString &) const
{
    // Depends on the font alone, whatever the text.
    return qRound(TextEngine::instance().textHeight(m_font));
}
