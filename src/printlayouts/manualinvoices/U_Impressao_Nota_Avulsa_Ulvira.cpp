#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Ulvira.h"

#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "rdprint/TextFile.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Ulvira {

using ImpressaoComum::CompletaEsquerda;
using ImpressaoComum::Mascara;
using U_Geral::Espacos;

namespace {

const std::string ESC = "\x1B";
const std::string DC2 = "\x12";  // back to the normal pitch

const std::vector<std::string> SQLNotas = {
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, ",
    "       NOTA_SAIDA.NOTA_SAIDA, ",
    "       NOTA_SAIDA.CODIGO_EMPRESA, ",
    "       NOTA_SAIDA.SERIE, ",
    "       NOTA_SAIDA.SITUACAO, ",
    "       NOTA_SAIDA.DATA_EMISSAO, ",
    "       NOTA_SAIDA.DATA_SAIDA, ",
    "       NOTA_SAIDA.TOTAL_PRODUTOS, ",
    "       NOTA_SAIDA.VALOR_TOTAL, ",
    "       NOTA_SAIDA.FRETE, ",
    "       NOTA_SAIDA.OBSERVACOES_CORPO, ",
    "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, ",
    "       CLIENTE.CODIGO_CLIENTE, ",
    "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE, ",
    "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, ",
    "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
    "       CLIENTE.CGC    CGC_CLIENTE, ",
    "       CLIENTE.INSCRICAO_ESTADUAL  INSCRICAO_ESTADUAL_CLIENTE, ",
    "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
    "       CLIENTE.CEP  CEP_CLIENTE, ",
    "       CLIENTE.UF  UF_CLIENTE, ",
    "       CLIENTE.TIPO_PESSOA, ",
    "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE, ",
    "       TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, ",
    "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO, ",
    "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO, ",
    "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS, ",
    "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS, ",
    "       KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI ",
    "  FROM KORVA_MAT.NOTA_SAIDA, ",
    "       KORVA_FIN.CLIENTE, ",
    "       KORVA_VEN.TRANSPORTADORA, ",
    "       KORVA_FIN.TIPO_CLIENTE ",
    " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA ",
    "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) ",
    "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)",
    "AND NOTA_SAIDA.ORIGEM = 'M'"};

// The note's rows: its items ("I"), its discounts ("D") and its due dates
// ("T", equal instalments of one date once).
const std::vector<std::string> SQLLinhas = {
    "SELECT 'I' TIPO, I.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.CODIGO_PRODUTO, ",
    "       I.CODIGO_UNIDADE_MEDIDA ",
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I ",
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA ",
    " UNION ALL ",
    "SELECT 'D' TIPO, ",
    "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **' ,'' ) DESCRICAO, ",
    "       0 QUANTIDADE, ",
    "       D.PERCENTUAL VALOR_UNITARIO, ",
    "       D.VALOR      VALOR_TOTAL, ",
    "       NULL CODIGO_PRODUTO, NULL CODIGO_UNIDADE_MEDIDA ",
    "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D ",
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA ",
    " UNION ALL ",
    "SELECT 'T' TIPO, ",
    "       (CASE WHEN (T.DATA_VENCIMENTO IS NULL) THEN 'C/APRES' ELSE TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') END) DESCRICAO, ",
    "       0 QUANTIDADE, ",
    "       NVL(T.VALOR,0) VALOR_UNITARIO, ",
    "       0 VALOR_TOTAL, ",
    "       NULL CODIGO_PRODUTO, NULL CODIGO_UNIDADE_MEDIDA ",
    "  FROM KORVA_MAT.NOTA_SAIDA N, ",
    "       KORVA_FIN.TITULO_RECEBER T ",
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA ",
    "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA ",
    " GROUP BY T.DATA_VENCIMENTO, T.VALOR "};

// The text followed by blanks to n, cut to n: always n characters.
std::string L(const std::string& texto, int n) { return rtl::Copy(texto + Espacos(n), 1, n); }
std::string R(const std::string& mascara, double valor, int n) { return CompletaEsquerda(Mascara(mascara, valor), n); }

std::string Texto(const db::TQuery& q, const char* campo) { return q.FieldByName(campo).AsString(); }
double Valor(const db::TQuery& q, const char* campo) { return q.FieldByName(campo).AsFloat(); }

// One note into the file: header, rows with the carry-over, total block.
class Nota {
public:
    Nota(rdprint::TextFile& f, const db::TQuery& n, double numero) : F(f), N(n), numero_(numero) {}

    void Escreve(db::TQuery& linhas) {
        Cabecalho();
        bool primeiroVencimento = true;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            if (transporta_ && total_ != 0) {
                Linha(Espacos(7) + "DE TRANSPORTE" + Espacos(40) + R("##,###,##0.00", total_, 12));
                transporta_ = false;
            }
            const std::string tipo = Texto(linhas, "TIPO");
            if (tipo == "I") {
                total_ += Valor(linhas, "VALOR_TOTAL");  // a page this line fills carries it too
                Linha(Espacos(1) + R("#,###,##0", Valor(linhas, "QUANTIDADE"), 8) + Espacos(1) +
                      L(Texto(linhas, "DESCRICAO"), 38) + Espacos(1) +
                      R("##,###,##0.0000", Valor(linhas, "VALOR_UNITARIO"), 9) + Espacos(2) +
                      R("#,###,##0.00", Valor(linhas, "VALOR_TOTAL"), 10));
            } else if (tipo == "D") {
                Linha(Espacos(2) +
                      L(Texto(linhas, "DESCRICAO") + " (" + R("##0.00%", Valor(linhas, "VALOR_UNITARIO"), 7) + " )", 40) +
                      Espacos(16) + R("##,###,##0.00", Valor(linhas, "VALOR_TOTAL"), 12));
            } else {
                if (primeiroVencimento) Linha(Espacos(12) + "VENCIMENTO(s):");
                primeiroVencimento = false;
                Linha(Espacos(13) + Texto(linhas, "DESCRICAO") + "  -  " +
                      R("##,###,##0.00", Valor(linhas, "VALOR_UNITARIO"), 12));
            }
        }
        while (linhasPagina_ < 14) Vazia();
        Totais();
        for (int k = 0; k < 3; ++k) rdprint::Writeln(F);
    }

private:
    static constexpr int Corpo = 12;  // body lines a page holds before it carries over

    void Cabecalho() {
        for (const std::string& s : {ESC + "0", ESC + "2", ESC + "G",
                                     ESC + DC2 + Espacos(69) + R("#######0", numero_, 8), ESC + "H", std::string()})
            rdprint::Writeln(F, s);
        rdprint::Writeln(F, Espacos(60) + L(Texto(N, "CODIGO_NATUREZA_OPERACAO"), 7));
        rdprint::Writeln(F, Espacos(60) + ImpressaoComum::TextoCampo(N.FieldByName("DATA_EMISSAO")));
        rdprint::Writeln(F);
        rdprint::Writeln(F);
        rdprint::Writeln(F, Espacos(8) + L(Texto(N, "RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(4) + Texto(N, "CEP_CLIENTE"));
        rdprint::Writeln(F, Espacos(8) + L(Texto(N, "ENDERECO_CLIENTE"), 35) + Espacos(13) +
                                L(Texto(N, "BAIRRO_CLIENTE"), 17));
        rdprint::Writeln(F, Espacos(8) + L(Texto(N, "CIDADE_CLIENTE"), 27) + Espacos(21) + Texto(N, "UF_CLIENTE"));
        rdprint::Writeln(F, Espacos(8) + L(ImpressaoComum::CortaCGC(Texto(N, "CGC_CLIENTE"), Texto(N, "TIPO_PESSOA")), 23) +
                                Espacos(24) + L(Texto(N, "INSCRICAO_ESTADUAL_CLIENTE"), 16));
        rdprint::Writeln(F);
        rdprint::Writeln(F);
        linhasPagina_ = 0;
    }

    // A line of the body; a full page carries over to the next. The test
    // runs after every line, so a due date's heading and row can never
    // pass the page's body between them.
    void Linha(const std::string& s) {
        rdprint::Writeln(F, s);
        if (++linhasPagina_ < Corpo) return;
        transporta_ = true;
        rdprint::Writeln(F, ESC + DC2 + Espacos(5) + "A TRANSPORTAR" + Espacos(40) + R("##,###,##0.00", total_, 12));
        for (int k = 0; k < 7; ++k) rdprint::Writeln(F);
        Cabecalho();
    }
    void Vazia() {
        rdprint::Writeln(F);
        ++linhasPagina_;
    }

    // The body observation in three lines of 55 (its first 165 characters),
    // the note's total after the third.
    void Totais() {
        const std::string obs = U_KORVA::JuntaLinhas(Texto(N, "OBSERVACOES_CORPO"));
        const std::string total = R("#,###,##0.00", Valor(N, "VALOR_TOTAL"), 12);
        if (obs.empty()) {
            rdprint::Writeln(F);
            rdprint::Writeln(F);
            rdprint::Writeln(F, Espacos(58) + total);
            return;
        }
        rdprint::Writeln(F, Espacos(1) + rtl::Copy(obs, 1, 55));
        rdprint::Writeln(F, Espacos(1) + L(rtl::Copy(obs, 56, 55), 55));
        rdprint::Writeln(F, Espacos(1) + L(rtl::Copy(obs, 111, 55), 55) + Espacos(1) + total);
    }

    rdprint::TextFile& F;
    const db::TQuery& N;
    double numero_;
    int linhasPagina_ = 0;
    double total_ = 0;  // the items so far, carried from page to page
    bool transporta_ = false;
};

// Printed: the note, and with form control its form number and series "U",
// the company's sequence then at a number drawn for it. The caller's
// transaction of the note commits it.
void Grava(const db::TQuery& n, bool controlaZero, double numero, bool sorteado) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(nullptr));
    q->SQL().Add("UPDATE KORVA_MAT.NOTA_SAIDA ");
    if (controlaZero) {
        q->SQL().Add("   SET SITUACAO = 'I' ");
    } else {
        q->SQL().Add("   SET SITUACAO = 'I' ,");
        q->SQL().Add("       SERIE = 'U' ,");
        q->SQL().Add("       NOTA_SAIDA = :2");
    }
    q->SQL().Add(" WHERE SEQUENCIAL_NOTA_SAIDA = :1 ");
    q->ParamByName("1").SetAsFloat(Valor(n, "SEQUENCIAL_NOTA_SAIDA"));
    if (!controlaZero) q->ParamByName("2").SetAsFloat(numero);
    q->ExecSQL();
    if (!controlaZero && sorteado) {
        std::unique_ptr<db::TQuery> s(ImpressaoComum::NovaQuery(
            nullptr, {"UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA ", "   SET SEQUENCIA_NOTA = :nota ",
                      " WHERE CODIGO_EMPRESA = :empresa "}));
        s->ParamByName("nota").SetAsFloat(numero);
        s->ParamByName("empresa").SetAsFloat(Valor(n, "CODIGO_EMPRESA"));
        s->ExecSQL();
    }
}

}  // namespace

void ImpressaoNotaAvulsaUlvira(rtl::TComponent* /*AOwner*/, rdprint::TRDprint* /*RDprint*/) {
    // The process's own folder: another session sharing the working folder
    // would rewrite the file between this run's write and its printing.
    const std::string arquivo = rtl::PrivateTempDir() + Arquivo;
    rdprint::TextFile F;
    rdprint::AssignFile(F, arquivo);
    rdprint::Rewrite(F);
    long long gravadas = 0;  // the file's bytes of the notes recorded as printed
    try {
        std::unique_ptr<db::TQuery> notas(ImpressaoComum::NovaQuery(nullptr, SQLNotas));
        notas->Open();
        const bool controlaZero = U_KORVA::FormularioSemControle();
        db::TDatabase& banco = *db::TDatabase::Find("Data_Base");
        for (notas->First(); !notas->Eof(); notas->Next()) {
            // With form control a note not printed yet takes the company's
            // next number, the sequence locked from there to the note's
            // write-back, one transaction committed note by note: a later
            // failure leaves the notes already written as they are. A
            // company without a sequence stops the run at its note. A note
            // printed before keeps the number it was printed with, and the
            // sequence stays where it stands.
            ImpressaoComum::TransacaoDoDocumento(banco, [&] {
                double numero = Valor(*notas, "NOTA_SAIDA");
                const bool sorteia = !controlaZero && Texto(*notas, "SITUACAO") != "I";
                if (sorteia) numero = ImpressaoComum::ProximaNota(Valor(*notas, "CODIGO_EMPRESA"));
                std::unique_ptr<db::TQuery> linhas(ImpressaoComum::NovaQuery(nullptr, SQLLinhas));
                linhas->ParamByName("SEQ_NOTA").SetAsFloat(Valor(*notas, "SEQUENCIAL_NOTA_SAIDA"));
                linhas->Open();
                Nota(F, *notas, numero).Escreve(*linhas);
                Grava(*notas, controlaZero, numero, sorteia);
            });
            gravadas = F.Tamanho();
        }
        rdprint::CloseFile(F);
    } catch (...) {
        // The notes committed before the failure are recorded as printed
        // under their numbers: they go to the printer, without the failed
        // note's lines; with none committed nothing is printed.
        bool imprime = false;
        if (F.Aberto()) {
            try {
                F.Corta(gravadas);
                F.Close();
                imprime = gravadas > 0;
            } catch (...) {
            }
        }
        if (imprime) {
            try {
                rdprint::ImprimeArquivoTexto(arquivo, "PRN");
            } catch (...) {
            }
        }
        throw;
    }
    // What "type Nota.txt > PRN" did: the file's bytes, control codes and
    // all, to the printer port.
    rdprint::ImprimeArquivoTexto(arquivo, "PRN");
}

}  // namespace U_Impressao_Nota_Avulsa_Ulvira
