#include "printlayouts/duplicatas/ImpressaoDuplicata.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "misc/Extenso.h"
#include "rdprint/RDprint.h"
#include "rdprint/TextFile.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace ImpressaoDuplicata {

// What a manager lacks of the screen's members, kept for the run.
struct FonteDuplicata::Propria {
    rdprint::TextFile F;
    std::unique_ptr<misc::TExtenso> Extenso1 = std::make_unique<misc::TExtenso>(nullptr);
    std::string extenso, texto1, texto2, texto3;
};

namespace {
std::vector<LeitorDeFonte>& Leitores() {
    static std::vector<LeitorDeFonte> leitores;
    return leitores;
}
}  // namespace

void RegistraLeitor(LeitorDeFonte leitor) { Leitores().push_back(std::move(leitor)); }

FonteDuplicata FonteDeManager(db::TQuery* duplicatas, std::string* sql, db::TQuery* verificaDovozeda,
                              db::TQuery* semTitulo, db::TQuery* notas) {
    auto p = std::make_shared<FonteDuplicata::Propria>();
    return {duplicatas, sql, verificaDovozeda, semTitulo, notas, &p->F, p->Extenso1.get(), &p->extenso,
            &p->texto1, &p->texto2, &p->texto3, nullptr, p};
}

FonteDuplicata Fonte(rtl::TComponent** formulario) {
    rtl::TComponent* c = formulario ? *formulario : nullptr;
    if (!c) throw rtl::Exception("Impressão de duplicata sem o formulário que a chamou.");
    if (auto* t = dynamic_cast<TF_Nota_Faturada*>(c))
        return {t->Q_Impressao_Duplicata, &t->sql_impressao_duplicata, t->Q_VerificaDovozeda, t->Q_DuplicataSemTitulo,
                t->Q_Nota_Fiscal, &t->F, t->Extenso1, &t->extenso, &t->texto1, &t->texto2, &t->texto3, t, nullptr};
    FonteDuplicata d;
    for (const LeitorDeFonte& leitor : Leitores())
        if (leitor(c, d)) return d;
    // a caller's mistake, not a layout to come: only those two forms print them
    throw rtl::Exception(std::string("O formulário ") + c->ClassName() + " não imprime duplicatas.");
}

TF_Nota_Faturada& SoNotaFaturada(const FonteDuplicata& d, const std::string& layout) {
    if (!d.NotaFaturada)
        throw rtl::Exception("A duplicata " + layout + " é impressa somente pela tela de notas faturadas.");
    return *d.NotaFaturada;
}

namespace {

const char* const kArquivo = "Dup.txt";

const db::TField* CampoDe(const ImpressaoComum::Registro& r, const std::string& nome) {
    return r.Dados ? r.Dados->FindField(nome) : nullptr;
}

void AbreDuplicatas(FonteDuplicata& t, const std::string& sql, bool filtro) {
    db::TQuery& q = *t.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(sql);
    if (filtro) {
        q.SQL().Add("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ");
        q.SQL().Add("order by nf.nota_saida");
    }
    q.Open();
}

void EscreveBloco(rdprint::TextFile& F, const LayoutTexto& L, const ImpressaoComum::Registro& r) {
    std::vector<std::string> linhas(36);
    linhas[0] = "\x1B\x0F";
    for (const Linha& l : L.Bloco) {
        std::string s = U_Geral::Espacos(l.Coluna - 1);
        for (const Conteudo& c : l.Partes) s += c(r);
        linhas.at(size_t(l.Numero - 1)) = s;
    }
    for (const std::string& s : linhas) rdprint::Writeln(F, s);
}

}  // namespace

void ImprimeTexto(FonteDuplicata& t, const LayoutTexto& L) {
    rdprint::TextFile& F = *t.F;
    // The process's own folder: another session sharing the working folder
    // would rewrite the file between this run's write and its printing.
    const std::string arquivo = rtl::PrivateTempDir() + kArquivo;
    // Marked only once the port has taken the file: a refused text leaves
    // the titles to print.
    std::vector<double> impressas;
    try {
        std::string sql;
        if (L.SQLPropria) sql = L.SQLPropria();
        rdprint::AssignFile(F, arquivo);
        rdprint::Rewrite(F);
        if (L.SQLPropria) {
            AbreDuplicatas(t, sql, false);
        } else {
            AbreDuplicatas(t, *t.sql_impressao_duplicata, true);
            if (t.Q_Impressao_Duplicata->IsEmpty()) {
                db::TQuery& dov = *t.Q_VerificaDovozeda;
                dov.Close();
                dov.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(t.Notas->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
                dov.Open();
                if (dov.FieldByName("QUANTIDADE").AsFloat() > 0) {
                    *t.sql_impressao_duplicata = t.Q_DuplicataSemTitulo->SQL().Text();
                    AbreDuplicatas(t, *t.sql_impressao_duplicata, true);
                }
            }
        }
        db::TQuery& q = *t.Q_Impressao_Duplicata;
        for (q.First(); !q.Eof(); q.Next()) {
            Extenso(t, q.FieldByName("valor").AsFloat(), 90, false);
            EscreveBloco(F, L, ImpressaoComum::Registro{&q});
            // Rows of notes without titles have no title to mark.
            const db::TField* titulo = q.FindField("sequencial_titulo_receber");
            if (L.MarcaImpressa && titulo && !titulo->IsNull() && titulo->AsFloat() != 0)
                impressas.push_back(titulo->AsFloat());
        }
        rdprint::Writeln(F, "\x1B\x12");
        rdprint::CloseFile(F);
    } catch (...) {
        if (F.Aberto()) {
            try {
                F.Close();
            } catch (...) {
            }
        }
        throw;
    }
    // What "type Dup.txt > PRN" did: the file's bytes to the printer port.
    rdprint::ImprimeArquivoTexto(arquivo, "PRN");
    for (double titulo : impressas) MarcaImpressa(titulo);
}

Conteudo Brancos(int n) { return ImpressaoComum::Fixo(U_Geral::Espacos(n)); }

Conteudo Aparado(std::string nome) {
    return [n = std::move(nome)](const ImpressaoComum::Registro& r) {
        const db::TField* f = CampoDe(r, n);
        return f ? U_Geral::TiraEspacos(f->AsString()) : std::string();
    };
}

Conteudo Palavras(FonteDuplicata& t, int parte) {
    return [&t, parte](const ImpressaoComum::Registro&) {
        return rtl::AnsiUpperCase(parte == 1 ? *t.texto1 : parte == 2 ? *t.texto2 : *t.texto3);
    };
}

void PoePalavras(LayoutTexto& L, FonteDuplicata& t, int linha, int coluna) {
    for (int p = 1; p <= 3; ++p) L.Bloco.push_back({linha + p - 1, coluna, {Palavras(t, p)}});
}

std::vector<Conteudo> LinhaValores(int antes) {
    using namespace ImpressaoComum;
    return {Valor("nota_saida", "000000"), Brancos(17), Valor("valor", "###,###,##0.00"), Brancos(17),
            ImpressaoComum::Campo("numero_titulo"), Brancos(antes), ImpressaoComum::Campo("data_vencimento")};
}

void Extenso(FonteDuplicata& t, double valor, int largura, bool asteriscos) {
    std::string& e = *t.extenso;
    t.Extenso1->SetValue(valor);
    e = t.Extenso1->Text();
    if (asteriscos) e = rtl::Trim(e + " " + U_Geral::ReplicaCaractere(U'*', 135));
    *t.texto1 = rtl::Copy(e, 1, largura);
    *t.texto2 = rtl::Copy(e, largura + 1, largura);
    *t.texto3 = rtl::Copy(e, 2 * largura + 1, largura);
}

void MarcaImpressa(double titulo) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(nullptr, {"UPDATE korva_fin.titulo_receber tr",
                                                                      "SET tr.situacao_duplicata = 'I'",
                                                                      "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber",
                                                                      "AND tr.situacao_duplicata = 'G'"}));
    q->ParamByName("p_sequencial_titulo_receber").SetAsFloat(titulo);
    q->ExecSQL();
}

void UmaPagina(TF_Nota_Faturada& t, bool setupAntes, const std::function<void(rdprint::TRDprint&)>& pagina,
               const std::function<void()>& seConfirmado) {
    rdprint::TRDprint& rd = *t.RDPrintDup;
    ImpressaoComum::GuardaJob guarda(rd);
    rd.Abrir();
    bool confirmado = setupAntes && rd.Setup();
    pagina(rd);
    if (!setupAntes) confirmado = rd.Setup();
    rd.Fechar();
    // After the job reached the printer: a refusal leaves the title unmarked.
    if (confirmado && seConfirmado) seConfirmado();
}

std::string PalavraDobrada(const std::string& texto) {
    return rtl::UpperCase(U_Geral::TrocaCaracteresEspeciais(texto));
}

std::string DataPorExtenso(rtl::TDateTime d) {
    int a = 0, m = 0, dia = 0;
    rtl::DecodeDate(d, a, m, dia);
    return rtl::FormatDateTime("dd", d) + " DE " + rtl::AnsiUpperCase(U_Geral::MesExtenso(uint8_t(m))) + " DE " +
           rtl::FormatDateTime("yyyy", d);
}

std::string Documento(const std::string& cgc, const std::string& tipo) {
    std::string c = cgc;
    return tipo == "J" ? U_KORVA::FormataCNPJ(c) : U_KORVA::FormataCPF(c);
}

std::string Vencimento(const db::TDataSet& q) {
    const db::TField& v = q.FieldByName("data_vencimento");
    const db::TField& e = q.FieldByName("data_emissao");
    return v.AsString() != e.AsString() ? v.AsString() : std::string("C/Apresen.");
}

}  // namespace ImpressaoDuplicata
