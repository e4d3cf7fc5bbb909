#pragma once

#include "core/render/FontSpec.h"
#include "core/render/TextItemMetrics.h"

// The measures of one font through the text engine, rounded to whole painter units.
class EngineTextMetrics : public TextItemMetrics
{
public:
    explicit EngineTextMetrics(const FontSpec &font);
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;

private:
    FontSpec m_font;
};
