// Export of a data grid's rows to a spreadsheet file.
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/U_KORVA.h"
#include "rtl/CNumbers.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"

namespace U_KORVA {

namespace {

// A number as the grid shows it ("1.234,56", "-7"), read back so that the
// spreadsheet holds a number; anything else stays text.
bool NumeroExibido(const std::string& texto, double& valor) {
    const rtl::TFormatSettings& fs = rtl::FormatSettings;
    std::string limpo;
    size_t i = 0;
    if (i < texto.size() && texto[i] == '-') limpo += texto[i++];
    size_t digitosGrupo = 0, grupos = 0, inteiros = 0;
    bool decimal = false, temDecimais = false;
    for (; i < texto.size(); ++i) {
        char c = texto[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            limpo += c;
            if (decimal) temDecimais = true;
            else ++digitosGrupo, ++inteiros;
        } else if (!decimal && c == fs.ThousandSeparator) {
            // Thousands groups: 1 to 3 digits first, then exactly 3.
            if (digitosGrupo == 0 || digitosGrupo > 3 || (grupos > 0 && digitosGrupo != 3)) return false;
            ++grupos;
            digitosGrupo = 0;
        } else if (!decimal && c == fs.DecimalSeparator) {
            decimal = true;
            limpo += '.';
        } else {
            return false;
        }
    }
    if (inteiros == 0 || (grupos > 0 && digitosGrupo != 3) || (decimal && !temDecimais)) return false;
    // Leading zeros mark codes, which must keep them.
    size_t inicio = limpo[0] == '-' ? 1 : 0;
    if (limpo.size() > inicio + 1 && limpo[inicio] == '0' && limpo[inicio + 1] != '.') return false;
    try {
        valor = rtl::CStod(limpo);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CelulaNumerica(const vcl::TGridTable& t, size_t coluna, const std::string& texto, double& valor) {
    return coluna < t.Alignments.size() && t.Alignments[coluna] == vcl::taRightJustify && NumeroExibido(texto, valor);
}

// Characters a spreadsheet format shows as they stand; any other literal
// goes in quotes (a bare "%" would scale the number, a letter would be a code).
std::string Literal(const std::string& texto, const char* seguros) {
    bool simples = true;
    for (char c : texto)
        if (!std::strchr(seguros, c)) simples = false;
    if (simples) return texto;
    std::string r = "\"";
    for (char c : texto)
        if (c != '"') r += c;
    return r + "\"";
}

bool Especial(char c, size_t i, const std::string& s) {
    return c == '0' || c == '#' || c == '.' || c == ',' || c == '"' || c == '\'' || c == ';' ||
           ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-'));
}

// One section of a FormatFloat mask in the spreadsheet's syntax: a comma
// anywhere groups thousands there, which the spreadsheet writes between
// the integer digits ("#,##0").
std::string SecaoNumero(const std::string& s) {
    std::vector<std::string> inteiro;  // digit placeholders and literals before the point
    std::string resto;
    size_t digitos = 0;
    bool milhar = false, decimal = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        std::string item;
        if (c == '"' || c == '\'') {
            size_t fim = s.find(c, i + 1);
            if (fim == std::string::npos) fim = s.size();
            item = Literal(s.substr(i + 1, fim - i - 1), "");
            i = fim;
        } else if (c == ',') {
            milhar = true;
            continue;
        } else if (c == '.') {
            if (!decimal) resto += '.';
            decimal = true;
            continue;
        } else if (c == '0' || c == '#') {
            item = std::string(1, c);
        } else if (Especial(c, i, s)) {  // the exponent
            item = std::string{'E', s[++i]};
            decimal = true;
        } else {
            size_t fim = i;
            while (fim < s.size() && !Especial(s[fim], fim, s)) ++fim;
            item = Literal(s.substr(i, fim - i), " -()");
            i = fim - 1;
        }
        if (decimal) {
            resto += item;
        } else {
            if (item == "0" || item == "#") ++digitos;
            inteiro.push_back(item);
        }
    }
    if (milhar && digitos > 0) {
        size_t primeiro = 0;
        while (inteiro[primeiro] != "0" && inteiro[primeiro] != "#") ++primeiro;
        for (; digitos < 4; ++digitos) inteiro.insert(inteiro.begin() + long(primeiro), "#");
    }
    std::string r;
    size_t vistos = 0;
    for (const std::string& item : inteiro) {
        r += item;
        if (item != "0" && item != "#") continue;
        size_t restam = digitos - ++vistos;
        if (milhar && restam > 0 && restam % 3 == 0) r += ',';
    }
    return r + resto;
}

// A FormatFloat mask as a spreadsheet number format ("" is general).
// An empty section after the first shows like the first, as FormatFloat does.
std::string FormatoNumero(const std::string& mascara) {
    std::vector<std::string> secoes{""};
    char aspas = 0;
    for (char c : mascara) {
        if (aspas) aspas = c == aspas ? 0 : aspas;
        else if (c == '"' || c == '\'') aspas = c;
        else if (c == ';') {
            secoes.emplace_back();
            continue;
        }
        secoes.back() += c;
    }
    std::string r;
    for (size_t i = 0; i < secoes.size(); ++i)
        r += (i ? ";" : "") + SecaoNumero(secoes[i].empty() ? secoes[0] : secoes[i]);
    return r;
}

// A FormatDateTime mask as a spreadsheet date format. "c" gives the time
// only when the value has one, as the grid shows it.
std::string FormatoData(const std::string& m, bool comHora) {
    const rtl::TFormatSettings& fs = rtl::FormatSettings;
    std::string r;
    for (size_t i = 0; i < m.size();) {
        char c = m[i];
        if (c == '"' || c == '\'') {
            size_t fim = m.find(c, i + 1);
            if (fim == std::string::npos) fim = m.size();
            r += Literal(m.substr(i + 1, fim - i - 1), "");
            i = fim + 1;
            continue;
        }
        if (rtl::SameText(m.substr(i, 5), "am/pm") || rtl::SameText(m.substr(i, 4), "ampm")) {
            r += "AM/PM";
            i += rtl::SameText(m.substr(i, 5), "am/pm") ? 5 : 4;
            continue;
        }
        if (rtl::SameText(m.substr(i, 3), "a/p")) {
            r += "A/P";
            i += 3;
            continue;
        }
        char l = char(std::tolower(static_cast<unsigned char>(c)));
        size_t n = 1;
        while (i + n < m.size() && std::tolower(static_cast<unsigned char>(m[i + n])) == l) ++n;
        i += n;
        switch (l) {
            case 'c':
                r += FormatoData(fs.ShortDateFormat, false);
                if (comHora) r += " " + FormatoData(fs.LongTimeFormat, false);
                break;
            case 'd': r += n >= 5 ? FormatoData(fs.ShortDateFormat, false) : std::string(n, 'd'); break;
            case 'm': r += std::string(std::min<size_t>(n, 4), 'm'); break;
            case 'y': r += n <= 2 ? "yy" : "yyyy"; break;
            case 'h': r += n >= 2 ? "hh" : "h"; break;
            case 'n': r += n >= 2 ? "mm" : "m"; break;
            case 's': r += n >= 2 ? "ss" : "s"; break;
            case 'z': r += n >= 3 ? "000" : "0"; break;
            case 't': r += FormatoData(n >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, false); break;
            case '/': r += Literal(std::string(n, fs.DateSeparator), " /:-.,"); break;
            case ':': r += Literal(std::string(n, fs.TimeSeparator), " /:-.,"); break;
            default: r += Literal(std::string(n, c), " /:-.,()");
        }
    }
    return r;
}

// What a spreadsheet cell holds: a number (a date as its serial, which is
// the day count the system's dates already are) in a format, a text, or
// nothing.
struct Celula {
    enum { Vazia, Numero, Texto } Tipo = Vazia;
    double Valor = 0;
    std::string Formato;  // spreadsheet number format; "" is general
    bool Data = false;
};

// A cell by the value the grid holds behind it (valor: nullptr for the
// title and footer rows, whose texts are all there is). Numbers and dates
// keep their value and take the column's format; null is an empty cell; a
// text column stays text even when it reads as a number.
Celula CelulaDe(const vcl::TGridTable& t, size_t coluna, const std::string& texto, const rtl::Variant* valor) {
    Celula r;
    vcl::TGridValueKind tipo = coluna < t.Kinds.size() ? t.Kinds[coluna] : vcl::TGridValueKind::Text;
    std::string mascara = coluna < t.Formats.size() ? t.Formats[coluna] : std::string();
    if (valor && valor->IsNull()) return r;
    if (valor && tipo == vcl::TGridValueKind::Number && valor->IsNumeric()) {
        r.Tipo = Celula::Numero;
        r.Valor = valor->AsFloat();
        r.Formato = FormatoNumero(mascara);
        return r;
    }
    if (valor && tipo == vcl::TGridValueKind::DateTime && valor->Type() == rtl::VarType::DateTime) {
        r.Tipo = Celula::Numero;
        r.Valor = valor->AsDateTime().Value;
        r.Formato = FormatoData(mascara, r.Valor != std::floor(r.Valor));
        r.Data = true;
        return r;
    }
    // Without a value (the footer, a cell being edited), a number shown in
    // a right-aligned column is read back from its text.
    bool semValor = !valor || (valor->IsEmpty() && tipo != vcl::TGridValueKind::Text);
    if (semValor && CelulaNumerica(t, coluna, texto, r.Valor)) r.Tipo = Celula::Numero;
    else if (!texto.empty()) r.Tipo = Celula::Texto;
    return r;
}

// Title row, the rows, then the footer row when the grid has one.
template <class Escreve>
void PercorreTabela(const vcl::TGridTable& t, Escreve escreve) {
    size_t linha = 0;
    Celula titulo;
    titulo.Tipo = Celula::Texto;
    for (size_t c = 0; c < t.Captions.size(); ++c) escreve(linha, c, titulo, t.Captions[c], true);
    for (size_t i = 0; i < t.Rows.size(); ++i) {
        ++linha;
        const auto& r = t.Rows[i];
        for (size_t c = 0; c < r.size(); ++c) {
            const rtl::Variant* valor = i < t.Values.size() && c < t.Values[i].size() ? &t.Values[i][c] : nullptr;
            escreve(linha, c, CelulaDe(t, c, r[c], valor), r[c], false);
        }
    }
    if (!t.Footer.empty()) {
        ++linha;
        for (size_t c = 0; c < t.Footer.size(); ++c) escreve(linha, c, CelulaDe(t, c, t.Footer[c], nullptr), t.Footer[c], false);
    }
}

vcl::TAlignment Alinhamento(const vcl::TGridTable& t, size_t coluna) {
    return coluna < t.Alignments.size() ? t.Alignments[coluna] : vcl::taLeftJustify;
}

void ExportaXLSX(const vcl::TGridTable& t, const std::string& arquivo) {
    // The library writes the cells' numbers with printf when the book closes.
    const rtl::CNumericScope pontoDecimal;
    lxw_workbook* livro = workbook_new(arquivo.c_str());
    if (!livro) throw rtl::Exception("Não foi possível criar o arquivo " + arquivo);
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_format* titulo = workbook_add_format(livro);
    format_set_bold(titulo);
    // One format per alignment and number format the cells use.
    std::map<std::pair<vcl::TAlignment, std::string>, lxw_format*> formatos;
    auto formato = [&](vcl::TAlignment a, const std::string& numero) -> lxw_format* {
        if (a != vcl::taRightJustify && a != vcl::taCenter && numero.empty()) return nullptr;
        lxw_format*& f = formatos[{a, numero}];
        if (!f) {
            f = workbook_add_format(livro);
            if (a == vcl::taRightJustify) format_set_align(f, LXW_ALIGN_RIGHT);
            else if (a == vcl::taCenter) format_set_align(f, LXW_ALIGN_CENTER);
            if (!numero.empty()) format_set_num_format(f, numero.c_str());
        }
        return f;
    };
    PercorreTabela(t, [&](size_t linha, size_t coluna, const Celula& cel, const std::string& texto, bool eTitulo) {
        lxw_format* f = eTitulo ? titulo : formato(Alinhamento(t, coluna), cel.Formato);
        auto l = lxw_row_t(linha);
        auto c = lxw_col_t(coluna);
        if (cel.Tipo == Celula::Numero) worksheet_write_number(folha, l, c, cel.Valor, f);
        else if (cel.Tipo == Celula::Texto) worksheet_write_string(folha, l, c, texto.c_str(), f);
    });
    errno = 0;
    lxw_error erro = workbook_close(livro);
    if (erro == LXW_ERROR_CREATING_XLSX_FILE && errno != 0)
        throw rtl::Exception("Não foi possível gravar o arquivo " + arquivo + ": " + rtl::ErroDoSistema(errno));
    if (erro != LXW_NO_ERROR)
        throw rtl::Exception("Não foi possível gravar o arquivo " + arquivo + ": " + lxw_strerror(erro));
}

std::string TextoXML(const std::string& s) {
    std::string r;
    for (char ch : s) {
        auto u = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\n': r += "&#10;"; break;
            default:
                if (u >= 0x20 || ch == '\t') r += ch;  // other control characters are not XML
        }
    }
    return r;
}

// A date serial as the XML spreadsheet writes dates.
std::string DataXML(double serial) {
    int ano, mes, dia, hora, minuto, segundo, ms;
    rtl::DecodeDateTime(rtl::TDateTime(serial), ano, mes, dia, hora, minuto, segundo, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", ano, mes, dia, hora, minuto, segundo, ms);
    return buf;
}

// The Excel 2003 XML spreadsheet, which spreadsheet programs open under
// the .xls name.
void ExportaXLS(const vcl::TGridTable& t, const std::string& arquivo) {
    std::string estilos =
        "<Styles><Style ss:ID=\"t\"><Font ss:Bold=\"1\"/></Style>"
        "<Style ss:ID=\"d\"><Alignment ss:Horizontal=\"Right\"/></Style>"
        "<Style ss:ID=\"c\"><Alignment ss:Horizontal=\"Center\"/></Style>";
    // A style per alignment and number format the cells use.
    std::map<std::pair<vcl::TAlignment, std::string>, std::string> formatos;
    auto estilo = [&](vcl::TAlignment a, const std::string& numero) -> std::string {
        std::string id = a == vcl::taRightJustify ? "d" : a == vcl::taCenter ? "c" : "";
        if (numero.empty()) return id;
        std::string& s = formatos[{a, numero}];
        if (s.empty()) {
            s = "n" + std::to_string(formatos.size());
            estilos += "<Style ss:ID=\"" + s + "\">";
            if (!id.empty()) estilos += std::string("<Alignment ss:Horizontal=\"") + (id == "d" ? "Right" : "Center") + "\"/>";
            estilos += "<NumberFormat ss:Format=\"" + TextoXML(numero) + "\"/></Style>";
        }
        return s;
    };
    std::string x;
    size_t linhaAtual = size_t(-1);
    PercorreTabela(t, [&](size_t linha, size_t coluna, const Celula& cel, const std::string& texto, bool eTitulo) {
        if (linha != linhaAtual) {
            if (linhaAtual != size_t(-1)) x += "</Row>\r\n";
            x += "<Row>";
            linhaAtual = linha;
        }
        if (cel.Tipo == Celula::Vazia && !eTitulo) return;
        std::string id = eTitulo ? "t" : estilo(Alinhamento(t, coluna), cel.Formato);
        x += "<Cell ss:Index=\"" + std::to_string(coluna + 1) + "\"";
        if (!id.empty()) x += " ss:StyleID=\"" + id + "\"";
        if (cel.Data)
            x += "><Data ss:Type=\"DateTime\">" + DataXML(cel.Valor) + "</Data></Cell>";
        else if (cel.Tipo == Celula::Numero)
            x += "><Data ss:Type=\"Number\">" + rtl::FloatToStr(cel.Valor, rtl::InvariantFormatSettings()) + "</Data></Cell>";
        else
            x += "><Data ss:Type=\"String\">" + TextoXML(texto) + "</Data></Cell>";
    });
    if (linhaAtual != size_t(-1)) x += "</Row>\r\n";
    rtl::WriteFileText(arquivo,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                       "<?mso-application progid=\"Excel.Sheet\"?>\r\n"
                       "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                       "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\r\n" +
                           estilos + "</Styles>\r\n<Worksheet ss:Name=\"Sheet1\"><Table>\r\n" + x +
                           "</Table></Worksheet>\r\n</Workbook>\r\n");
}

}  // namespace

std::string EscolheArquivoExportacao() {
    vcl::TSaveDialog dialogo(nullptr);
    dialogo.Filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    dialogo.Title = "Exportar dados do grid";
    dialogo.DefaultExt = "Null";
    if (!dialogo.Execute()) return {};
    std::string arquivo = dialogo.FileName;
    // As the save dialog does: a name typed without extension takes the default.
    if (!arquivo.empty() && rtl::ExtractFileExt(arquivo).empty()) arquivo += "." + dialogo.DefaultExt;
    if (rtl::FileExists(arquivo) &&
        vcl::MessageDlg("Arquivo já existe. Deseja substituí-lo?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
        return {};
    return arquivo;
}

void ExportaGridExcel(const vcl::IGridExport* Grid) {
    std::string arquivo = EscolheArquivoExportacao();
    if (arquivo.empty()) return;
    std::string extensao = rtl::UpperCase(rtl::ExtractFileExt(arquivo));
    if (extensao != ".XLS" && extensao != ".XLSX") throw rtl::Exception("Extensão de arquivo não suportada!");
    vcl::TGridTable tabela = Grid ? Grid->ExportTable() : vcl::TGridTable{};
    if (extensao == ".XLSX") ExportaXLSX(tabela, arquivo);
    else ExportaXLS(tabela, arquivo);
    vcl::MessageDlg("Exportação do grid concluída.", vcl::mtInformation, {vcl::mbOK});
}

}  // namespace U_KORVA
