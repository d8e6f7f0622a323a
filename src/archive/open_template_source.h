// The template source a path names: a folder source for a folder, a zip source for anything else
// (whose catalogue then says why it is no archive).
#pragma once
#include <memory>
#include <string>

#include "archive/template_source.h"

std::unique_ptr<TemplateSource> OpenTemplateSource(const std::string& path);
