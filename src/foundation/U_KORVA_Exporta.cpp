// Export of a data grid's rows to a spreadsheet file.
#include <xlsxwriter.h>

#include <cctype>
#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/CNumbers.h"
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

// Title row, the rows, then the footer row when the grid has one.
template <class Escreve>
void PercorreTabela(const vcl::TGridTable& t, Escreve escreve) {
    size_t linha = 0;
    for (size_t c = 0; c < t.Captions.size(); ++c) escreve(linha, c, t.Captions[c], true);
    for (const auto& r : t.Rows) {
        ++linha;
        for (size_t c = 0; c < r.size(); ++c) escreve(linha, c, r[c], false);
    }
    if (!t.Footer.empty()) {
        ++linha;
        for (size_t c = 0; c < t.Footer.size(); ++c) escreve(linha, c, t.Footer[c], false);
    }
}

void ExportaXLSX(const vcl::TGridTable& t, const std::string& arquivo) {
    // The library writes the cells' numbers with printf when the book closes.
    const rtl::CNumericScope pontoDecimal;
    lxw_workbook* livro = workbook_new(arquivo.c_str());
    if (!livro) throw rtl::Exception("Não foi possível criar o arquivo " + arquivo);
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_format* titulo = workbook_add_format(livro);
    format_set_bold(titulo);
    lxw_format* direita = workbook_add_format(livro);
    format_set_align(direita, LXW_ALIGN_RIGHT);
    lxw_format* centro = workbook_add_format(livro);
    format_set_align(centro, LXW_ALIGN_CENTER);
    PercorreTabela(t, [&](size_t linha, size_t coluna, const std::string& texto, bool eTitulo) {
        lxw_format* f = eTitulo ? titulo : nullptr;
        if (!eTitulo && coluna < t.Alignments.size()) {
            if (t.Alignments[coluna] == vcl::taRightJustify) f = direita;
            else if (t.Alignments[coluna] == vcl::taCenter) f = centro;
        }
        double valor = 0;
        auto l = lxw_row_t(linha);
        auto c = lxw_col_t(coluna);
        if (!eTitulo && CelulaNumerica(t, coluna, texto, valor)) worksheet_write_number(folha, l, c, valor, f);
        else if (!texto.empty()) worksheet_write_string(folha, l, c, texto.c_str(), f);
    });
    lxw_error erro = workbook_close(livro);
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

// The Excel 2003 XML spreadsheet, which spreadsheet programs open under
// the .xls name.
void ExportaXLS(const vcl::TGridTable& t, const std::string& arquivo) {
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<?mso-application progid=\"Excel.Sheet\"?>\r\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\r\n"
        "<Styles><Style ss:ID=\"t\"><Font ss:Bold=\"1\"/></Style>"
        "<Style ss:ID=\"d\"><Alignment ss:Horizontal=\"Right\"/></Style>"
        "<Style ss:ID=\"c\"><Alignment ss:Horizontal=\"Center\"/></Style></Styles>\r\n"
        "<Worksheet ss:Name=\"Sheet1\"><Table>\r\n";
    size_t linhaAtual = size_t(-1);
    PercorreTabela(t, [&](size_t linha, size_t coluna, const std::string& texto, bool eTitulo) {
        if (linha != linhaAtual) {
            if (linhaAtual != size_t(-1)) x += "</Row>\r\n";
            x += "<Row>";
            linhaAtual = linha;
        }
        std::string estilo = eTitulo ? "t" : "";
        if (!eTitulo && coluna < t.Alignments.size()) {
            if (t.Alignments[coluna] == vcl::taRightJustify) estilo = "d";
            else if (t.Alignments[coluna] == vcl::taCenter) estilo = "c";
        }
        x += "<Cell ss:Index=\"" + std::to_string(coluna + 1) + "\"";
        if (!estilo.empty()) x += " ss:StyleID=\"" + estilo + "\"";
        double valor = 0;
        if (!eTitulo && CelulaNumerica(t, coluna, texto, valor))
            x += "><Data ss:Type=\"Number\">" + rtl::FloatToStr(valor, rtl::InvariantFormatSettings()) + "</Data></Cell>";
        else
            x += "><Data ss:Type=\"String\">" + TextoXML(texto) + "</Data></Cell>";
    });
    if (linhaAtual != size_t(-1)) x += "</Row>\r\n";
    x += "</Table></Worksheet>\r\n</Workbook>\r\n";
    rtl::WriteFileText(arquivo, x);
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
