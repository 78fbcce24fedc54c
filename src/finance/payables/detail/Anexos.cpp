/*
 * Names, stores, reads back and opens attached files. Opening goes through GravaEAbre, which
 * writes the content in the folder of PastaAnexos and passes the path to the desktop's opener. It
 * appends the name as given, so each caller first turns the stored name into a plain one, with
 * NomeArquivoAnexo or NomeArquivoAnexoNotaEntrada. For an inbound note, SqlAnexosNotaEntrada
 * supplies the TIPO and ID_ANEXO by which LeAnexoNotaEntrada later finds the content.
 * GravaConteudoAnexo goes the other way, from a file on disk into a table row.
 */
#include "finance/payables/detail/Anexos.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"

namespace payables_detail {

namespace {
// Replaces one character by one underscore, so the length stays the same: "a b:c" gives "a_b_c".
// The dot is in the set too, which is why NomeArquivoAnexo handles the extension's dot apart.
std::string Substitui(std::string s) {
    for (char& c : s)
        if (std::string_view(" \"%*,./:<>?\\|").find(c) != std::string_view::npos) c = '_';
    return s;
}
}  // namespace

std::string NomeArquivoAnexo(std::string_view nome) {
    std::string base(nome);
    // The extension is what follows the last dot of the last path part.
    const std::size_t ponto = base.rfind('.');
    // A dot before the last separator belongs to a folder: "docs.v2/nota" has no extension.
    const std::size_t barra = base.find_last_of("/\\");
    const bool temExtensao = ponto != std::string::npos && (barra == std::string::npos || ponto > barra);
    const std::string extensao = temExtensao ? base.substr(ponto) : std::string();
    // "nota.pdf.pdf" is cut down to "nota" and ends as "nota.pdf". The guard is needed because an
    // empty text is found at every search and erasing it removes nothing, so the loop would not
    // end.
    if (!extensao.empty())
        for (std::size_t p; (p = base.find(extensao)) != std::string::npos;) base.erase(p, extensao.size());
    std::string r = Substitui(base);
    // substr(1) leaves out the extension's dot, which Substitui would turn into an underscore.
    if (!extensao.empty()) r += "." + Substitui(extensao.substr(1));
    // A stored ".pdf" has nothing left before its extension and becomes "_.pdf"; an empty name
    // becomes "_".
    if (r.empty() || r[0] == '.') r = "_" + r;
    return r;
}

std::string NomeArquivoAnexoNotaEntrada(std::string_view nome) {
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    std::string r(nome.substr(nome.find_last_of("/\\") + 1));
    // Only what would name no file of the folder is changed.
    for (char& c : r)
        if (c == '\0') c = '_';
    // A name ending in a separator, such as "a/b/", arrives here empty and becomes "_"; ".."
    // becomes "_..".
    if (r.empty() || r == "." || r == "..") r = "_" + r;
    return r;
}

std::string TamanhoBlobAnexo(const rtl::Variant& titulo) {
    const rtl::Variant megabytes =
        Valor({"SELECT /*PRG #4043*/ NVL(ROUND(DBMS_LOB.GETLENGTH(TPA.ARQUIVO)/1024/1024,0),0) TAMANHO",
               "  FROM KORVA_FIN.TITULO_PAGAR_ANEXOS TPA",
               " WHERE TPA.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"},
              {{"SEQUENCIAL_TITULO_PAGAR", titulo}});
    // NVL turns a null ARQUIVO into 0, so a Null here means that the title has no row.
    if (megabytes.IsNullOrEmpty()) return "4096";
    return std::to_string(static_cast<long long>((Num(megabytes) + 5) * 1024));
}

// The result ends in the delimiter, so a plain name can be appended directly.
std::string PastaAnexos() {
    // Under this process's own temporary folder: a fixed folder in the shared
    // one could be made first, or pointed elsewhere, by another user.
    const std::string pasta = rtl::PrivateTempDir() + "QUIVELOR" + rtl::PathDelim;
    rtl::ForceDirectories(pasta);
    return pasta;
}

namespace {

// Writes the file under `arquivo`, a plain name of the folder, and hands it
// to the opener; the failure's text, empty when it opened.
std::string GravaEAbre(std::string arquivo, const rtl::Variant& conteudo) {
    // The outer try also covers making the folder and opening the file, so standard exceptions
    // become text and GravaEAbreAnexo can answer with a plain false.
    try {
        arquivo = PastaAnexos() + arquivo;
        try {
            // Null content is written as an empty file, not treated as a failure.
            const rtl::Bytes b = conteudo.IsNullOrEmpty() ? rtl::Bytes() : conteudo.AsBytes();
            rtl::WriteFileText(arquivo, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        } catch (const rtl::EFCreateError&) {
            return "Não foi possível gravar o arquivo " + arquivo;
        }
        if (!U_KORVA::AbreArquivo(arquivo)) return "Não foi possível abrir o arquivo " + arquivo;
        return "";
    } catch (const std::exception& e) {
        // If making the folder failed, `arquivo` is still the plain name, without its path.
        return "Não foi possível gravar o arquivo " + arquivo + ": " + e.what();
    }
}

// What LeAnexoNotaEntrada hands to GravaEAbre; `nome` has already been made a plain name.
struct AnexoGuardado {
    std::string nome;  // the name it is written under
    rtl::Variant conteudo;
};

std::optional<AnexoGuardado> LeAnexoNotaEntrada(const std::string& tipo, const rtl::Variant& idAnexo) {
    foundation_detail::Consulta q;
    // Any type other than "N" reads the title's table. The two tables have their own ids, so an id
    // means something only together with its type.
    q.Linha(tipo == "N" ? "SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID"
                        : "SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID");
    q.ParamByName("ID").SetValue(idAnexo);
    q.Open();
    // A row without a file name counts as no file, but one with a name and null content is still
    // returned.
    if (q.IsEmpty() || q.FieldByName("NOME_ARQUIVO").AsString().empty()) return std::nullopt;
    return AnexoGuardado{NomeArquivoAnexoNotaEntrada(q.FieldByName("NOME_ARQUIVO").AsString()),
                         q.FieldByName("ARQUIVO").Value()};
}

}  // namespace

bool GravaEAbreAnexo(std::string_view nome, const rtl::Variant& conteudo) {
    return GravaEAbre(NomeArquivoAnexo(nome), conteudo).empty();
}

// UNION drops equal rows, so a title reached both by a due date and by a settlement shows each
// file once. In the second SELECT the first NOT EXISTS tests the note: a single due-date row
// removes all its directly linked titles from that branch. The other NOT EXISTS tests each title.
// ARQUIVO is left out because Oracle cannot compare LOBs in a UNION; it is read when one file is
// opened.
std::string SqlAnexosNotaEntrada() {
    return
        "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, NA.DESCRICAO, NA.NOME_ARQUIVO, NA.ID_NOTA_ENTRADA_ANEXOS,\n"
        "       NA.SEQUENCIAL_NOTA_ENTRADA, NA.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS NA\n"
        " WHERE NA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        "SELECT 'T' TIPO, 'Título' || ' - ' || TP.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,\n"
        "       NULL ID_NOTA_ENTRADA_ANEXOS, TP.SEQUENCIAL_NOTA_ENTRADA, TA.ID_TITULO_PAGAR_ANEXOS ID_ANEXO\n"
        "  FROM KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.TITULO_PAGAR_ANEXOS TA\n"
        " WHERE TA.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR\n"
        "   AND TP.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN\n"
        "                    WHERE VN.SEQUENCIAL_NOTA_ENTRADA = TP.SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF\n"
        "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION\n"
        "SELECT 'T' TIPO, 'Título' || ' - ' || TP.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,\n"
        "       NULL ID_NOTA_ENTRADA_ANEXOS, VN.SEQUENCIAL_NOTA_ENTRADA, TA.ID_TITULO_PAGAR_ANEXOS ID_ANEXO\n"
        "  FROM KORVA_MAT.VENCIMENTOS_NOTA VN, KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.TITULO_PAGAR_ANEXOS TA\n"
        " WHERE TP.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR\n"
        "   AND TA.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR\n"
        "   AND VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        "SELECT 'T' TIPO, 'Título' || ' - ' || TP.NUMERO_TITULO ORIGEM, TA.DESCRICAO, TA.NOME_ARQUIVO,\n"
        "       NULL ID_NOTA_ENTRADA_ANEXOS, AN.SEQUENCIAL_NOTA_ENTRADA, TA.ID_TITULO_PAGAR_ANEXOS ID_ANEXO\n"
        "  FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF,\n"
        "       KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.TITULO_PAGAR_ANEXOS TA\n"
        " WHERE A.ID_ACERTO = AN.ID_ACERTO\n"
        "   AND AF.ID_ACERTO = A.ID_ACERTO\n"
        "   AND TP.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR\n"
        "   AND TA.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR\n"
        "   AND AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n";
}

bool AbreAnexoNotaEntrada(const std::string& tipo, const rtl::Variant& idAnexo) {
    const std::optional<AnexoGuardado> a = LeAnexoNotaEntrada(tipo, idAnexo);
    // The && keeps an empty optional from being dereferenced.
    return a && GravaEAbre(a->nome, a->conteudo).empty();
}

void AbreAnexoNotaEntradaOuFalha(const std::string& tipo, const rtl::Variant& idAnexo) {
    const std::optional<AnexoGuardado> a = LeAnexoNotaEntrada(tipo, idAnexo);
    if (!a) throw rtl::Exception("O arquivo do anexo não foi encontrado.");
    // An empty text means that the file opened; any other text is the message to raise.
    if (const std::string falha = GravaEAbre(a->nome, a->conteudo); !falha.empty()) throw rtl::Exception(falha);
}

// `tabela` and `chave` become part of the SQL text, as names cannot be bound, so they must be
// identifiers fixed in the code. The content and the id go as parameters.
void GravaConteudoAnexo(const char* tabela, const char* chave, const rtl::Variant& id, const std::string& caminho) {
    // Binary mode keeps the bytes as they are, without line-end translation on Windows.
    std::ifstream f(caminho, std::ios::binary);
    // Raised before any SQL is built, so an unreadable file leaves the stored content untouched.
    if (!f) throw rtl::Exception("Não foi possível ler o arquivo " + caminho);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    rtl::Bytes conteudo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    foundation_detail::Consulta q;
    q.Linha(std::string("UPDATE ") + tabela);
    q.Linha("   SET ARQUIVO = :ARQUIVO");
    q.Linha(std::string("WHERE ") + chave + " = :CHAVE");
    q.ParamByName("ARQUIVO").SetAsBlob(std::move(conteudo));
    q.ParamByName("CHAVE").SetValue(id);
    q.ExecSQL();
}

}  // namespace payables_detail
