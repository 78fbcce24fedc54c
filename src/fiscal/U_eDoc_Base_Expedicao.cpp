// The customers' expedition files: after a loading list's invoices are sent
// or mailed again, each customer that asks for it gets, per invoice, a file
// in its own layout (fixed width, separated text, CSV or JSON) queued as a
// notification to each of its billing addresses. Both manager screens run
// this one body; the values are formatted by the database, as the plant's
// other exports do, so that a layout gives the same bytes everywhere.
#include <cstdio>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/CodePage.h"
#include "rtl/Escapes.h"
#include "rtl/Files.h"
#include "rtl/Messages.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/MaskUtils.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

namespace {

// Ends every record of the text kinds and the CSV, its header line included, and also closes the
// JSON text.
const char* const kFimRegistro = "\r\n";

// The customers read the files with the workstation's ANSI code page: one byte
// a character, so the fixed-width fields keep their byte positions.
void GravaTextoAnsi(const std::string& arquivo, const std::string& texto) {
    rtl::WriteFileText(arquivo, rtl::ToAnsi(texto));
}

// Decided by the field class the database column produced, not by the column's name, so a number
// kept in a text column is not numeric here.
bool Numerica(const db::TField& f) { return dynamic_cast<const db::TNumericField*>(&f) != nullptr; }

// The kind a column's name gives it; the catalogue's descriptions follow these rules.
struct TTipoCampo {
    // The flags do not exclude each other: "Data Hora Saída" sets both data and hora, and the
    // order in which the callers test them settles the treatment. The prefixes are case-sensitive,
    // while HORA counts anywhere in the name and in any case. Renaming a description in the
    // catalogue can therefore change how its column is written.
    bool textoFixo, data, hora, zeros;
    explicit TTipoCampo(const std::string& nome)
        : textoFixo(rtl::Copy(nome, 1, 10) == "Texto Fixo"),
          data(rtl::Copy(nome, 1, 4) == "Data"),
          hora(rtl::Pos("HORA", rtl::UpperCase(nome)) > 0),
          zeros(rtl::Copy(nome, 1, 5) == "Zeros") {}
};

// A text that reads as a date in the short date format, rewritten with the
// layout's date-time format; false when it is no date.
bool ReescreveData(const std::string& v, const std::string& formato, std::string& resultado) {
    // Reads by the program's short date setting. With day/month/year, "31/12/2030" under
    // "yyyymmdd" becomes "20301231". On false resultado is left untouched, and the callers keep
    // their own value.
    rtl::TDateTime d;
    if (!rtl::TryStrToDate(v, d)) return false;
    resultado = rtl::FormatDateTime(formato, d);
    return true;
}

// Plain JSON text: quote, backslash and "/" escaped, control characters by
// their short escapes, everything outside printable ASCII as \uXXXX (UTF-16).
std::string TextoJson(const std::string& s) {
    // The input is read as UTF-8 and whatever lies beyond ASCII leaves as an escape, so the ANSI
    // conversion on writing has nothing to lose in a JSON file.
    std::string r = "\"";
    auto unidade = [&](unsigned u) {
        char b[8];
        // Six characters and the terminator fit the eight bytes, as the mask keeps the number to
        // four hexadecimal digits.
        std::snprintf(b, sizeof b, "\\u%04X", u & 0xFFFFu);
        r += b;
    };
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            n = 2;
        }
        // Advanced before the switch because its cases leave with continue, which goes to the next
        // turn of the for loop.
        i += n;
        switch (cp) {
            case '"': r += "\\\""; continue;
            case '\\': r += "\\\\"; continue;
            case '/': r += "\\/"; continue;
            case '\b': r += "\\b"; continue;
            case '\t': r += "\\t"; continue;
            case '\n': r += "\\n"; continue;
            case '\f': r += "\\f"; continue;
            case '\r': r += "\\r"; continue;
            default: break;
        }
        if (cp >= 32 && cp <= 127) {
            r += char(cp);
        } else if (cp > 0xFFFF) {
            // Characters beyond FFFF need a surrogate pair. For 1F600, v is F600; its upper bits
            // give 3D and its lower ten 200, so the pair is D83D DE00.
            const char32_t v = cp - 0x10000;
            unidade(0xD800 + (v >> 10));
            unidade(0xDC00 + (v & 0x3FF));
        } else {
            unidade(unsigned(cp));
        }
    }
    return r + "\"";
}

// The general float text of up to 15 significant digits, period as the decimal mark.
std::string NumeroJson(double v) {
    // A copy, so that the program's own decimal mark stays as it is; JSON accepts only the period.
    rtl::TFormatSettings fs = rtl::FormatSettings;
    fs.DecimalSeparator = '.';
    return rtl::FloatToStr(v, fs);
}

// A value with its line breaks, and the separator when one is given, as
// blanks: no value adds a record or a field, and a fixed width keeps.
std::string SemQuebras(std::string v, const std::string& separador) {
    // Each character is replaced by one blank, never removed, so a CR LF pair becomes two blanks
    // and the length stays. An empty separador leaves only the line breaks to be replaced.
    for (char& c : v)
        if (c == '\r' || c == '\n' || (separador.size() == 1 && c == separador[0])) c = ' ';
    return v;
}

// A column's value by the full rule (not a number column).
std::string valorCompletoLayout(TF_eDoc_Base& tela, const db::TField& f, const std::string& formato, bool textoFixo,
                                bool data, bool hora) {
    // The tests run from the most specific kind to the plainest, and the first that fits wins:
    // fixed text, date, time, number mask, then text padded to the format's length. Number columns
    // must go through FormataNumeroLayout instead.
    std::string v;
    if (textoFixo) {
        // For a fixed-text column the format itself is the text to write; the column's value is
        // not read.
        v = formato;
    } else if (data) {
        // Only the raw text here; the date step after the branches gives it the layout's format.
        v = f.AsString();
    } else if (hora) {
        v = tela.FormataHoraLayout(f.AsString(), formato);
    } else if (rtl::Copy(formato, 1, 1) == "0" || rtl::Copy(formato, 1, 1) == "9") {
        // A text column under a number mask: "12" under "00000" becomes "00012". An empty text
        // counts as zero. A text that is no number raises, and GeraArquivoLayoutExpedicao then
        // gives up this invoice's file and logs the column.
        const std::string texto = f.AsString();
        double numero = 0;
        if (!texto.empty() && !rtl::TryStrToFloat(texto, numero))
            throw rtl::EConvertError(rtl::msg::InvalidFloat(texto));
        v = tela.FormataNumeroLayout(formato, numero);
    } else {
        v = tela.FormataTextoLayout(formato, f.AsVariant());
    }
    // Tried on the result of every branch, not only on date columns, so any text that reads as a
    // date takes the layout's format and skips the mask.
    std::string reescrita;
    if (ReescreveData(v, formato, reescrita)) return reescrita;
    // In the mask's tail, 0 says the value comes without the mask's literals, and the blank stands
    // for missing characters: "1234" under "(99)99" gives "(12)34".
    if (rtl::Pos("9", formato) > 0 && !textoFixo) return vcl::FormatMaskText(formato + ";0; ", v);
    return v;
}

}  // namespace

// These queries are named and live on the form to be reopened many times, unlike the ones
// NovaConsulta gives for a single use.
db::TQuery* TF_eDoc_Base::ConsultaDoForm(const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = vcl::Make<db::TQuery>(this, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// Has to run before the first expedition file is made, since the run and formatoCampoLayout use
// these queries without testing that they exist.
void TF_eDoc_Base::CriaConsultasExpedicao() {
    auto consulta = [this](const char* nome, std::initializer_list<const char*> linhas) {
        return ConsultaDoForm(nome, linhas);
    };
    // The order of these rows becomes the column order of the data query and so of the file. A
    // field missing from the catalogue view falls out through the join.
    Q_LayoutArquivoCampos = consulta(
        "Q_LayoutArquivoCampos", {"SELECT A.CAMPO, D.DESCRICAO, A.FORMATO",
                                  "  FROM KORVA_VEN.V_ARQUIVO_EXPEDICAO A, KORVA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D",
                                  " WHERE A.CAMPO = D.CAMPO",
                                  "   AND A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC",
                                  " ORDER BY A.ORDEM"});
    // Returns a row only when the layout exists and cannot be used: 'A' when inactive, 'B' when
    // active but not of the expedition type. A layout failing both ways gives 'A'. No row means no
    // objection, which is also the answer for an id that does not exist.
    Q_VerificaLayoutExp = consulta(
        "Q_VerificaLayoutExp", {"SELECT DECODE(NVL(L.ATIVO, 0), 0, 'A', 'B') QUERY",
                                "  FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
                                " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :id_layout_parameto",
                                "   AND (NVL(L.ATIVO, 0) = 0 OR NVL(L.EXPEDICAO, 0) = 0)"});
    // ROW_NUMBER turns ORDEM into consecutive positions, so fields ordered 10, 20 and 40 are found
    // as 1, 2 and 3. The caller asks by column position, which is right only while this table
    // lists the same fields in the same order as Q_LayoutArquivoCampos.
    Q_LocalizaFormatoCampo = consulta(
        "Q_LocalizaFormatoCampo",
        {"SELECT * FROM (SELECT C.CAMPO, C.FORMATO, C.ORDEM, D.DESCRICAO, D.PERMITE_EDICAO,",
         "                      ROW_NUMBER() OVER (ORDER BY C.ORDEM) ORDEMCAMPOS",
         "                 FROM KORVA_VEN.LAYOUT_EXP_REC_CAMPOS C, KORVA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D",
         "                WHERE C.CAMPO = D.CAMPO AND C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT)",
         " WHERE ORDEMCAMPOS = :VALOR"});
}

// ---- the run over the invoices ----------------------------------------------------------------

void TF_eDoc_Base::AvisaCargaDoRomaneio() {
    // Nothing goes out, to the carrier or to the customers, while the loading-list tab is hidden.
    if (!TabSheetRomaneio->TabVisible()) return;
    EnviarEmailTransportadora(*selecionarNFe());
    EnviaArquivosLayoutExpedicao(*selecionarNFe());
}

void TF_eDoc_Base::AvisaCargaAposEnvio(bool enviou) {
    if (enviou) AvisaCargaDoRomaneio();
}

// Walks the whole selection and leaves its cursor at the end. An invoice that does not qualify is
// skipped on its own, and the following ones still get their files.
void TF_eDoc_Base::EnviaArquivosLayoutExpedicao(db::TQuery& Notas) {
    bool primeiro = true;
    for (Notas.First(); !Notas.Eof(); Notas.Next()) {
        // The file tells the customer what was shipped with an authorised
        // invoice: the selection also holds rows ticked again after a send
        // (typed, rejected) or cancelled ones, as the carrier's e-mail skips them.
        if (Notas.FieldByName("SITUACAO").AsString() != "A") continue;
        // Reset for each authorised invoice. GeraArquivoLayoutExpedicao raises it to 1 once there
        // is data to write and puts it back to 0 when it has to log a problem of its own.
        FcontrolaExibicaoMSGExpedicao = 0;
        const std::string entidade = Notas.FieldByName("ID_ENTIDADE_DEST").AsString();
        auto cliente = NovaConsulta({"SELECT C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC",
                                     "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE C",
                                     " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND E.ID_ENTIDADE = :ID_ENTIDADE_DEST"});
        cliente->ParamByName("ID_ENTIDADE_DEST").SetAsFloat(Notas.FieldByName("ID_ENTIDADE_DEST").AsFloat());
        cliente->Open();
        // A destination that is no customer, or a customer without a layout, ends up with layout
        // 0.
        const double layout = cliente->IsEmpty() ? 0 : cliente->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat();
        Q_VerificaLayoutExp->Close();
        Q_VerificaLayoutExp->ParamByName("id_layout_parameto").SetAsFloat(layout);
        Q_VerificaLayoutExp->Open();
        // A row here is a refusal, and its letter chooses the reason for the message.
        if (!Q_VerificaLayoutExp->IsEmpty()) {
            const std::string inicio = "Arquivo Expedição não enviado porque o Layout " +
                                       cliente->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsString() +
                                       " parametrizado nas Preferências do Cliente " + entidade;
            const std::string verificacao = Q_VerificaLayoutExp->FieldByName("QUERY").AsString();
            exibirLog(inicio + (verificacao == "A" ? " não está Ativo." : " não é do tipo Expedição."), kCorFalha);
            continue;
        }
        if (cliente->IsEmpty() || cliente->FieldByName("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsInteger() != 1) continue;
        // The two messages appear once per run, and only when some customer does get a file.
        if (primeiro) {
            exibirLog("Configurando Layout Da Expedição para envio de email...", kCorPasso);
            exibirLog("Carregando parâmetros...", kCorPasso);
            primeiro = false;
        }
        Q_LayoutArquivoCampos->Close();
        Q_LayoutArquivoCampos->ParamByName("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsFloat(layout);
        Q_LayoutArquivoCampos->Open();
        // Without fields the SELECT built from them would have no columns, so such a layout is
        // passed over.
        if (Q_LayoutArquivoCampos->IsEmpty()) continue;
        GeraArquivoLayoutExpedicao(*Q_LayoutArquivoCampos, Notas.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                   Notas.FieldByName("CODIGO_EMPRESA").AsFloat(), Notas.FieldByName("NOME_DEST").AsString(),
                                   layout, Notas.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                                   Notas.FieldByName("ID_ENTIDADE_DEST").AsFloat());
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog("Envio de email com o Layout da Expedição finalizado.", kCorPasso);
}

// ---- one invoice's file --------------------------------------------------------------------------

void TF_eDoc_Base::GeraArquivoLayoutExpedicao(db::TDataSet& Campos, const std::string& Documento, double CodigoEmpresa,
                                              const std::string&, double IdLayout, double IdNotaFiscal,
                                              double IdEntidadeDestino) {
    // The addresses are fetched first but used last, after the file is written. The reference
    // belongs to emailsExpedicao, so nothing in between may call it for another customer.
    db::TQuery& emails = emailsExpedicao(IdEntidadeDestino, CodigoEmpresa);
    // Aliases quoted: the file's column names are the catalogue's descriptions as they stand.
    auto dados = std::make_unique<db::TQuery>();
    dados->SetDatabaseName("Data_Base");
    dados->SQL().Add("SELECT ");
    bool primeiraColuna = true;
    for (Campos.First(); !Campos.Eof(); Campos.Next()) {
        // A quote inside the description would end the quoted alias early. The alias comes back
        // later as the field's name, from which TTipoCampo reads the kind, so it serves both the
        // file's headings and the choice of format.
        const std::string descricao = rtl::StringReplace(Campos.FieldByName("DESCRICAO").AsString(), "\"", "",
                                                         rtl::rfReplaceAll);
        // A column name cannot be a bound parameter, so CAMPO goes into the text itself; the
        // invoice's id is bound.
        dados->SQL().Add(std::string(primeiraColuna ? "  " : " ,") + "TMP." + Campos.FieldByName("CAMPO").AsString() +
                         " AS \"" + descricao + "\"");
        primeiraColuna = false;
    }
    dados->SQL().Add(" FROM ( SELECT V.* ");
    dados->SQL().Add("FROM KORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V");
    dados->SQL().Add("WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    dados->SQL().Add(") TMP");
    dados->ParamByName("ID_NOTA_FISCAL").SetAsFloat(IdNotaFiscal);
    dados->Open();
    if (dados->IsEmpty()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        exibirLog("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
                  "envio do Arquivo por E-mail!",
                  kCorFalha);
        return;
    }
    try {
        FcontrolaExibicaoMSGExpedicao = 1;
        // Invoice 123 gives EXPEDICAO_NF123 plus the extension, and the customer sees that name,
        // as the attachment takes it without the directory.
        const std::string base = GetNomeDiretorioTemp() + "EXPEDICAO_NF" + Documento;
        std::string tipo;
        buscarFormatoLayoutArquivo(IdLayout, tipo);
        std::string arquivo;
        if (tipo == "F" || tipo == "P" || tipo == "T" || tipo == "I") {
            arquivo = base + ".txt";
            // Removes what an earlier run for the same number may have left.
            rtl::DeleteFile(arquivo);
            GravaArquivoLayoutExpedicao(*dados, tipo, IdLayout, arquivo);
        } else if (tipo == "E" || tipo == "J") {
            arquivo = base + (tipo == "E" ? ".csv" : ".json");
            rtl::DeleteFile(arquivo);
            std::string texto;
            const int n = dados->FieldCount();
            if (tipo == "E") {
                // Only the CSV has a heading line; JSON repeats the names in every object and the
                // text kinds carry none.
                for (int i = 0; i < n; ++i) texto += (i ? ";" : "") + rtl::CsvField(dados->Fields(i).FieldName(), ';');
                texto += kFimRegistro;
            } else {
                texto = "[";
            }
            bool primeiraLinha = true;
            for (dados->First(); !dados->Eof(); dados->Next()) {
                // The comma goes before every object but the first, so the array never ends in
                // one: [{...},{...}].
                if (tipo == "J") texto += std::string(primeiraLinha ? "" : ",") + "{";
                primeiraLinha = false;
                for (int i = 0; i < n; ++i) {
                    const db::TField& f = dados->Fields(i);
                    // The layout's positions count from 1 and the fields from 0, hence i + 1.
                    const std::string formato = formatoCampoLayout(IdLayout, i + 1, f.FieldName());
                    const TTipoCampo campo(f.FieldName());
                    if (tipo == "J") {
                        texto += std::string(i ? "," : "") + TextoJson(f.FieldName()) + ":";
                        if (Numerica(f)) {
                            // A null number is written as 0, not as null, and the layout's number
                            // format does not apply to JSON.
                            texto += NumeroJson(f.IsNull() ? 0 : f.AsFloat());
                        } else {
                            // JSON text takes no padding and no mask: fixed text gives its format,
                            // the rest the plain value, and only what reads as a date is
                            // rewritten.
                            std::string v = campo.textoFixo ? formato : f.AsString(), data;
                            if (ReescreveData(v, formato, data)) v = data;
                            texto += TextoJson(v);
                        }
                        continue;
                    }
                    texto += (i ? ";" : "");
                    if (Numerica(f)) {
                        // A null is formatted as zero first. Under a format that begins with 9 a
                        // blank replaces it; under "000" the zeros stay.
                        const std::string v = FormataNumeroLayout(formato, f.IsNull() ? 0 : f.AsFloat());
                        texto += f.IsNull() && rtl::Copy(formato, 1, 1) == "9" ? " " : v;
                    } else {
                        // The full rule pads text to the format's length; the trim takes that off
                        // again, as a CSV field needs no fixed width.
                        texto += rtl::CsvField(
                            rtl::Trim(valorCompletoLayout(*this, f, formato, campo.textoFixo, campo.data, campo.hora)), ';');
                    }
                }
                texto += tipo == "J" ? "}" : kFimRegistro;
            }
            if (tipo == "J") texto += std::string("]") + kFimRegistro;
            GravaTextoAnsi(arquivo, texto);
        }
        // One notification is queued per address and each reads the file again, so the file may be
        // deleted only after the loop.
        for (emails.First(); !emails.Eof(); emails.Next())
            if (!arquivo.empty())
                EnviaArquivoExpedicaoEmail(arquivo, emails.FieldByName("EMAIL").AsString(), CodigoEmpresa, Documento,
                                           rtl::FloatToStr(IdNotaFiscal));
        if (!arquivo.empty()) rtl::DeleteFile(arquivo);
        // Checked last, when the file has already been made and removed: a customer without an
        // address gets only the log line.
        if (emails.IsEmpty()) {
            FcontrolaExibicaoMSGExpedicao = 0;
            exibirLog("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                      "documento " +
                          Documento + "!",
                      kCorFalha);
        }
    } catch (const std::exception& e) {
        // Whatever fails while writing or queueing ends here, so the run goes on with the next
        // invoice. The message names the column whose format was looked up last, which for a
        // format error is the one that failed.
        FcontrolaExibicaoMSGExpedicao = 0;
        exibirLog("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
                  "possui o campo " +
                      vCampoLayoutExpedicao + " com problema de formato." +
                      " Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " + e.what(),
                  kCorFalha);
    }
}

// Besides finding the format, it records the column for the error message, such as "3 - Data
// Emissão", and does so before the query runs, so that a failure of the query itself names the
// right column too. A position without a field gives an empty format.
std::string TF_eDoc_Base::formatoCampoLayout(double IdLayout, int posicao, const std::string& nome) {
    vCampoLayoutExpedicao = std::to_string(posicao) + " - " + nome;
    Q_LocalizaFormatoCampo->Close();
    Q_LocalizaFormatoCampo->ParamByName("VALOR").SetAsInteger(posicao);
    Q_LocalizaFormatoCampo->ParamByName("ID_LAYOUT").SetAsFloat(IdLayout);
    Q_LocalizaFormatoCampo->Open();
    return Q_LocalizaFormatoCampo->FieldByName("FORMATO").AsString();
}

// ---- the text kinds --------------------------------------------------------------------------------

void TF_eDoc_Base::GravaArquivoLayoutExpedicao(db::TQuery& Dados, const std::string& Tipo, double IdLayout,
                                               const std::string& NomeArquivo) {
    // "F" has no separator: its fields are found by position alone.
    const std::string separador = Tipo == "P" ? ";" : Tipo == "T" ? "," : Tipo == "I" ? "|" : "";
    // "T" turns the commas of a value into periods instead.
    const std::string separadorNoValor = Tipo == "P" || Tipo == "I" ? separador : "";
    std::string texto;
    const int n = Dados.FieldCount();
    for (Dados.First(); !Dados.Eof(); Dados.Next()) {
        std::string registro;
        for (int i = 0; i < n; ++i) {
            const db::TField& f = Dados.Fields(i);
            const std::string formato = formatoCampoLayout(IdLayout, i + 1, f.FieldName());
            const TTipoCampo campo(f.FieldName());
            const bool numerica = Numerica(f);
            // A null number under a "9" format is a blank; "T" after the first column keeps the plain number.
            auto numero = [&](bool regraNulo) {
                const std::string v = FormataNumeroLayout(formato, f.IsNull() ? 0 : f.AsFloat());
                return regraNulo && f.IsNull() && rtl::Copy(formato, 1, 1) == "9" ? std::string(" ") : v;
            };
            auto completo = [&] {
                const std::string v = valorCompletoLayout(*this, f, formato, campo.textoFixo, campo.data, campo.hora);
                // Fixed text goes out exactly as the layout has it; only values read from the
                // invoice have breaks and separators blanked.
                return campo.textoFixo ? v : SemQuebras(v, separadorNoValor);
            };
            // No trimming here, because the padding is what keeps every later field at its
            // position.
            if (Tipo == "F") {
                registro += numerica ? numero(true) : completo();
                continue;
            }
            // In "P" and "I" the first column follows the full rule, its padding trimmed off; "T"
            // uses the short rule from its first column on.
            if (i == 0 && Tipo != "T") {
                registro += rtl::Trim(numerica ? numero(true) : completo());
                continue;
            }
            // The short rule of the separated kinds.
            std::string v;
            if (numerica) {
                // Under "999" a null in a later column of "T" is written as 0, where "P" and "I"
                // leave it empty once trimmed.
                v = numero(!(Tipo == "T" && i > 0));
            } else {
                const bool textoFixo = campo.textoFixo;
                // The order of these tests matters for names that fit more than one kind; fixed
                // text comes first and the plain value is what remains. Date columns have no
                // branch of their own, as the date step below catches their text.
                if (textoFixo) {
                    v = Tipo == "T" ? formato : rtl::StringReplace(formato, separador, " ", rtl::rfReplaceAll);
                } else if (Tipo == "T" && campo.zeros) {
                    v = formato;
                } else if (campo.hora) {
                    v = FormataHoraLayout(f.AsString(), formato);
                } else if (campo.zeros) {
                    // A "Zeros" column holds no data: its format, for example "0000", is the value
                    // written.
                    v = formato;
                } else {
                    // Breaks and separators are blanked first and then commas become periods, so
                    // "1,5;kg" in a "P" file reads "1.5 kg".
                    v = rtl::StringReplace(SemQuebras(f.AsString(), separadorNoValor), ",", ".", rtl::rfReplaceAll);
                }
                std::string reescrita;
                if (ReescreveData(v, formato, reescrita))
                    v = reescrita;
                else if (Tipo != "T" && rtl::Pos("9", formato) > 0 && !textoFixo)
                    v = vcl::FormatMaskText(formato + ";0; ", v);
            }
            // "P" and "I" trim the value and then the piece; "T" trims only the
            // piece, so blanks leading a value after its comma stay.
            if (Tipo == "T" && i > 0) v = rtl::StringReplace(v, ",", ".", rtl::rfReplaceAll);
            else v = rtl::Trim(v);
            // The separator is joined before trimming, so an empty value still leaves it and the
            // record keeps its number of columns.
            registro += rtl::Trim((i > 0 ? separador : std::string()) + v);
        }
        texto += registro + kFimRegistro;
    }
    // Written in one go after the last record, so an error while formatting leaves no partial file
    // behind.
    GravaTextoAnsi(NomeArquivo, texto);
}

// ---- the formatters ------------------------------------------------------------------------------------

std::string TF_eDoc_Base::FormataNumeroLayout(const std::string& Formato, double Valor) {
    // The layout may write its decimal mark as a comma, while the database mask takes a period. FM
    // is removed because the statement puts its own in front.
    const std::string mascara =
        rtl::StringReplace(rtl::StringReplace(Formato, ",", ".", rtl::rfReplaceAll), "FM", "", rtl::rfReplaceAll);
    // LPAD holds the result to the mask's length and TRIM takes off the blanks it added. Under
    // "00000,00" the value 12.5 comes back as 00012.50 and leaves as 00012,50. A number too large
    // for the mask comes back as # signs instead of digits.
    auto q = NovaConsulta({" SELECT TRIM(LPAD(TO_CHAR(:VALOR,'FM'||:MASCARA),LENGTH(TO_CHAR(:MASCARA)))) FROM DUAL"});
    q->ParamByName("VALOR").SetAsFloat(Valor);
    q->ParamByName("MASCARA").SetAsString(mascara);
    q->Open();
    std::string r = q->Fields(0).AsString();
    if (rtl::Pos(",", Formato) > 0) r = rtl::StringReplace(r, ".", ",", rtl::rfReplaceAll);
    return r;
}

// The format here is a database mask such as HH24MI, not one for rtl::FormatDateTime as the date
// columns use: "31/12/2030 14:05:09" gives 1405. The text must be day first, as the fixed mask
// expects, or the database raises an error. An empty value gives an empty text.
std::string TF_eDoc_Base::FormataHoraLayout(const std::string& Valor, const std::string& Formato) {
    auto q = NovaConsulta({" SELECT TO_CHAR(TO_DATE(:VALOR,'DD/MM/YYYY HH24:MI:SS'),:MASCARA) FROM DUAL "});
    q->ParamByName("VALOR").SetAsString(Valor);
    q->ParamByName("MASCARA").SetAsString(rtl::StringReplace(Formato, ",", ".", rtl::rfReplaceAll));
    q->Open();
    return q->Fields(0).AsString();
}

std::string TF_eDoc_Base::FormataTextoLayout(const std::string& Formato, const rtl::Variant& Valor) {
    std::string v = Valor.IsNullOrEmpty() ? std::string() : Valor.AsString();
    // Oracle takes an empty string for null, and RPAD of null is null, which would lose the
    // field's width; one blank lets it pad.
    if (v.empty()) v = " ";
    auto q = NovaConsulta({" SELECT  RPAD(:VALOR, :TAMANHO) as RESULTADO FROM DUAL "});
    q->ParamByName("VALOR").SetAsString(v);
    // Only the length of the format counts, not its characters. With five of them "ABC" gets two
    // blanks behind it and "ABCDEFG" is cut to "ABCDE".
    q->ParamByName("TAMANHO").SetAsInteger(int(rtl::Length(Formato)));
    q->Open();
    return q->FieldByName("RESULTADO").AsString();
}

// ---- the notification ------------------------------------------------------------------------------------

void TF_eDoc_Base::EnviaArquivoExpedicaoEmail(const std::string& arquivo, const std::string& destinatario,
                                              double codigo_empresa, const std::string&, const std::string& chave) {
    // The text counts only when it belongs to notification process 7, the same process the
    // notification is inserted under below; change both together. The (+) still finds the text
    // when the process row is absent, leaving the sender empty.
    auto texto = NovaConsulta({"SELECT A.MENSAGEM, A.ASSUNTO, PN.REMETENTE_DEFAULT",
                               "  FROM KORVA_VEN.PARAMETROS V, KORVA.AUTO_TEXTO A, KORVA.PROCESSO_NOTIFICACAO PN",
                               " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                               "   AND A.ID_AUTO_TEXTO = V.ID_AUTO_TEXTO_EXPED_FAT_EMAIL",
                               "   AND A.ID_PROCESSO_NOTIFICACAO = 7",
                               "   AND PN.ID_PROCESSO_NOTIFICACAO(+) = A.ID_PROCESSO_NOTIFICACAO"});
    texto->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    texto->Open();
    // Kept in a member because EnviaArquivosLayoutExpedicao reads it for its closing message.
    vExisteAutoTexto = !texto->IsEmpty();
    if (!vExisteAutoTexto) {
        exibirLog("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! "
                  "Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!",
                  kCorFalha);
        return;
    }
    // The order of the invoice this mail carries, as its loading-list row
    // shows it (the remittance order of a third-party sale): the grid's cursor
    // says nothing about which invoice is being mailed.
    auto pedidoDaNota = NovaConsulta({"SELECT P.NUMERO_PEDIDO",
                                      "  FROM KORVA_MAT.NOTA_SAIDA S",
                                      "  JOIN KORVA_VEN.PEDIDO P",
                                      "    ON P.SEQUENCIAL_PEDIDO = NVL(S.SQ_PEDIDO_REMESSA_CONTA_ORDEM, S.SEQUENCIAL_PEDIDO)",
                                      " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
                                      " ORDER BY S.SEQUENCIAL_NOTA_SAIDA"});
    // chave is the invoice's id as text. Text that is no number becomes 0 instead of raising.
    pedidoDaNota->ParamByName("ID_NOTA_FISCAL").SetAsFloat(rtl::StrToFloatDef(chave, 0));
    pedidoDaNota->Open();
    // With several orders on the invoice the first by SEQUENCIAL_NOTA_SAIDA is used; with none the
    // marker is replaced by nothing.
    const std::string pedido = pedidoDaNota->IsEmpty() ? std::string() : pedidoDaNota->Fields(0).AsString();
    auto troca = [&](const std::string& t) {
        return rtl::StringReplace(t, "<NUMERO_PEDIDO>", pedido, rtl::rfReplaceAll | rtl::rfIgnoreCase);
    };
    db::TDatabase* base = Q_Parametros->Database();
    // A transaction is opened only when none is running. Inside the caller's, this method neither
    // commits nor rolls back, and the notification stands or falls with the caller's work.
    const bool propria = base && !base->InTransaction();
    try {
        if (propria) base->StartTransaction();
        // Taken beforehand because both inserts use it: the attachment refers to its notification
        // by this id.
        const double id = U_KORVA::RetornaSequencia("KORVA.SQ_NOTIFICACAO");
        // The row and its file in one block: a notification never leaves without its attachment.
        auto n = NovaConsulta({"BEGIN",
                               "  INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,",
                               "    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,",
                               "    CODIGO_EMPRESA)",
                               "  VALUES (:ID_NOTIFICACAO, 7, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO,",
                               "    :MENSAGEM, 0, 'KORVA_NFE.NOTA_FISCAL', :CHAVE, :CODIGO_EMPRESA);",
                               "  INSERT INTO KORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)",
                               "  VALUES (KORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO);",
                               "END;"});
        n->ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
        n->ParamByName("REMETENTE").SetAsString(texto->FieldByName("REMETENTE_DEFAULT").AsString());
        n->ParamByName("DESTINATARIO").SetAsString(destinatario);
        n->ParamByName("ASSUNTO").SetAsString(troca(texto->FieldByName("ASSUNTO").AsString()));
        // The body is bound as a memo since it may be longer than an ordinary text parameter
        // takes.
        n->ParamByName("MENSAGEM").SetAsMemo(troca(texto->FieldByName("MENSAGEM").AsString()));
        n->ParamByName("CHAVE").SetAsString(chave);
        n->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
        const std::string conteudo = rtl::ReadFileText(arquivo);
        n->ParamByName("ANEXO").SetAsBlob(rtl::Bytes(conteudo.begin(), conteudo.end()));
        n->ParamByName("NOME_ARQUIVO").SetAsString(rtl::ExtractFileName(arquivo));
        n->ExecSQL();
        if (propria) base->Commit();
    } catch (const std::exception& e) {
        // The error is logged and not passed on, so the remaining addresses still get their
        // notification.
        exibirLog(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                              "Verifique: ") +
                      e.what(),
                  kCorFalha);
        // Undoes only a transaction started here; if starting it was what failed, there is nothing
        // to undo.
        if (propria && base->InTransaction()) base->Rollback();
    }
}
