/*
 * Prints a certificate or guide as pages of item lines closed by totals blocks, following the
 * settings of a TRotina. Imprime picks one of the routine's two pages and runs a TExecucao once:
 * Roda reads the parties of the first row, prints the items, then the memo in the routine's style,
 * then the last totals. The current line and the page sums in e_ are shared by these steps and
 * handed to the totals, so a page's totals must be written before NovaPagina resets them.
 */
#include "printlayouts/certificates/LayoutCompacto.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

namespace LayoutCompacto {

namespace {

namespace U = U_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr const char* kContinua = "CONTINUA...";
constexpr int kLinhaObservacao = 126;  // the block style's lines

// Company 3's legal name: the sender of a plant whose sender is its town.
std::string RazaoSocialEmpresa3() {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("Select Razao_Social");
    q.SQL().Add("  from korva_fis.empresa");
    q.SQL().Add(" where codigo_empresa = 3");
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("Razao_Social").AsString();
}

// One print run. It holds references to the dialog, the routine and the page, so it must not
// outlive them; Imprime uses it as a temporary.
class TExecucao {
public:
    TExecucao(TF& f, const TRotina& r, const TPagina& p, int comestivel) : f_(f), r_(r), p_(p), q_(*f.Q_Relatorio) {
        e_.Deslocamento = p.Deslocamento;
        e_.DeslocamentoValor = p.DeslocamentoValor;
        e_.Comestivel = comestivel;
    }

    void Roda() {
        e_.Linha = p_.PrimeiraLinha;
        // Runs before the first row is read, so whatever it changes is in place for the fields
        // taken below.
        if (r_.Prepara) r_.Prepara(f_);
        q_.First();
        consignatario_ = Campo("CONSIGNATARIO");
        if (r_.CorteConsignatario) consignatario_ = rtl::Copy(consignatario_, 1, r_.CorteConsignatario);
        destino_ = Campo("DESTINO");
        // The first row's, as VerificaDiversos compares the others with (and
        // written again after every item).
        f_.Consignatario_Ini = consignatario_;
        f_.Destino_Ini = destino_;
        e_.ConsignatarioIni = consignatario_;
        e_.Remetente = Campo("REMETENTE");
        e_.Embarcador = Campo("EMBARCADOR");
        // Only a sender equal to the configured town is replaced, and then the shipper with it;
        // the company query runs in that case alone.
        if (r_.Remetente && e_.Remetente == r_.Remetente->Cidade) {
            e_.Remetente = RazaoSocialEmpresa3();
            e_.Embarcador = r_.Remetente->Embarcador;
        }
        // Seeds the comparison with the first row's invoice, so that QuebraDeNota does not close a
        // page before anything is on it.
        if (r_.QuebraPorNota) notaAnterior_ = rtl::StrToFloat(Campo("NOTAS"));
        // Needed before Itens, which uses the line count to know how much of each page to keep for
        // the text.
        if (r_.Estilo == TEstilo::BlocoObservacao) MontaObservacao();

        Itens();
        switch (r_.Estilo) {
            case TEstilo::TresFatias: TresFatias(); break;
            case TEstilo::Blocos: Blocos(); break;
            case TEstilo::BlocoObservacao: FimDoBloco(); break;
        }
        Totais();
    }

private:
    std::string Campo(const char* nome) { return q_.FieldByName(nome).AsString(); }
    int Coluna(int c) const { return c + p_.Deslocamento; }
    bool Cheia() const { return e_.Linha - p_.PrimeiraLinha == p_.ItensPagina; }
    int Usadas() const { return e_.Linha - p_.PrimeiraLinha; }

    void Escreve(int linha, int coluna, const std::string& texto, F fonte) {
        if (fonte == F::Padrao)
            f_.RDprint1->Imp(linha, coluna, texto);
        else
            f_.RDprint1->ImpF(linha, coluna, texto,
                              fonte == F::Normal ? rdprint::TFonte{rdprint::normal} : rdprint::TFonte{rdprint::comp17});
    }
    void Totais(TTotais bloco = nullptr) { (bloco ? bloco : p_.Totais)(f_, e_); }
    void NovaPagina() {
        e_.Linha = p_.PrimeiraLinha;
        f_.RDprint1->Novapagina();
        e_.PesoPagina = e_.QuantidadePagina = 0;
    }

    // A page closed beside its last item line: the block, the marker there,
    // a new page. The dialog's Total_* keep their values.
    void Fecha(int marcador) {
        // The totals need the sums that NovaPagina clears, so they come first. The marker's line
        // counts from ultimaLinha_, not from the current line, and a marker column of 0 prints
        // none.
        Totais();
        e_.Linha = p_.PrimeiraLinha;
        if (marcador)
            Escreve(ultimaLinha_ + r_.LinhaMarcador, Coluna(marcador), kContinua, r_.FonteMarcador);
        NovaPagina();
    }

    void Item() {
        // The weight, quantity and packing columns take both shifts, the description only the
        // first. Item does not advance the line; Itens does.
        const int valor = p_.Deslocamento + p_.DeslocamentoValor;
        std::string descricao = Campo("DESCRICAO");
        if (r_.CorteDescricao) descricao = rtl::Copy(descricao, 1, r_.CorteDescricao);
        const double peso = q_.FieldByName("PESO").AsFloat();
        const double quantidade = q_.FieldByName("QUANTIDADE").AsFloat();
        Escreve(e_.Linha, Coluna(p_.Descricao), descricao, r_.FonteDescricao);
        Escreve(e_.Linha, p_.Peso + valor, U_Geral::AlinhaDireita(rtl::FormatFloat(",0.000", peso), r_.LarguraPeso),
                r_.FonteValores);
        Escreve(e_.Linha, p_.Quantidade + valor,
                U_Geral::AlinhaDireita(rtl::FormatFloat(",0.00", quantidade), r_.LarguraQuantidade), r_.FonteValores);
        Escreve(e_.Linha, p_.Embalagem + valor, Campo("NATUREZA_VOLUME"), r_.FonteValores);
        e_.QuantidadePagina += quantidade;
        e_.PesoPagina += peso;
    }

    void Itens() {
        while (!q_.Eof()) {
            // Comes before the test for a full page: a change of invoice already opens a new page,
            // so the same page is not closed twice.
            if (r_.QuebraPorNota) QuebraDeNota();
            if (Cheia()) Fecha(r_.MarcadorItens);
            Item();
            if (r_.Estilo == TEstilo::BlocoObservacao) {
                ++e_.Linha;
                // With 20 lines a page and 3 of text, the text is written after item 17 and fills
                // the page; the next item, if there is one, closes it. The text is then built
                // again for the following page.
                if (linhasObservacao_ > 0 && Usadas() == p_.ItensPagina - linhasObservacao_) {
                    // Down to the last character: a single one left over
                    // gets its own line, the one its reservation counts.
                    while (!observacao_.empty()) LinhaObservacao();
                    MontaObservacao();
                }
                q_.Next();
                // Taken after the line has advanced, so it names the line below the last one
                // written; the other styles keep the item's own line. LinhaMarcador is relative to
                // this.
                ultimaLinha_ = e_.Linha;
            } else {
                q_.Next();
                ultimaLinha_ = e_.Linha;
                ++e_.Linha;
            }
            f_.Consignatario_Ini = consignatario_;
            f_.Destino_Ini = destino_;
            // Copied after each item, so the dialog's totals already match the page when a block
            // prints them.
            if (r_.GravaTotais) {
                f_.Total_Quantidade = e_.QuantidadePagina;
                f_.Total_Peso = e_.PesoPagina;
            }
            f_.VerificaDiversos();
        }
    }

    // Each invoice of the rows on pages of its own: the block of the
    // previous one with its number, no marker.
    void QuebraDeNota() {
        const double nota = rtl::StrToFloat(Campo("NOTAS"));
        if (nota == notaAnterior_) return;
        // The query already stands on the next invoice, so the number of the closed one is passed
        // in e_.Notas and cleared afterwards. For rows 101, 101, 102 the third row closes a page
        // labelled 101.
        e_.Notas = rtl::FloatToStr(notaAnterior_);
        Totais();
        e_.Notas.clear();
        NovaPagina();
        notaAnterior_ = nota;
    }

    void TresFatias() {
        // An empty memo on an exactly full page skips all this, so no page is opened just for the
        // separator. With a memo the full page is closed first, and the separator is left out at
        // the top of a new page.
        if (f_.Memo1->Lines.Count() >= 1 || !Cheia()) {
            if (Cheia()) Fecha(r_.MarcadorAposItens);
            if (e_.Linha != p_.PrimeiraLinha) {
                Escreve(e_.Linha, Coluna(r_.ColunaSeparador), U_Geral::ReplicaCaractere(U'*', r_.Separador),
                        r_.FonteSeparador);
                ++e_.Linha;
            }
        }
        // Slices of the memo as typed, each trimmed with its line breaks blanked.
        const std::string texto = f_.Memo1->Text();
        const int n = rtl::Length(rtl::Trim(texto));
        // Stops at the first limit the length does not exceed. With a Fatia of 100 and limits 0,
        // 100 and 200, a text of 150 characters prints two slices; no more than three are ever
        // printed.
        for (int i = 0; i < 3 && n > r_.Limites[i]; ++i) {
            if (Cheia()) Fecha(i == 0 ? r_.MarcadorFatia1 : r_.MarcadorFatias);
            Escreve(e_.Linha, Coluna(r_.ColunaObservacao),
                    f_.RemoveChar(rtl::Trim(rtl::Copy(texto, i * r_.Fatia + 1, r_.Fatia))), r_.FonteObservacao);
            ++e_.Linha;
        }
    }

    void Blocos() {
        if (r_.FechaAposItens && f_.Memo1->Lines.Count() >= 1 && Cheia()) Fecha(r_.MarcadorAposItens);
        std::string o = U_KORVA::JuntaLinhas(rtl::Trim(f_.Memo1->Text()));
        if (!o.empty()) o = "OBS: " + o;
        while (!o.empty()) {
            if (Cheia()) {
                // Does not go through Fecha: the block may be a different one, a null meaning the
                // page's own, and the marker goes on the current line as the block leaves it.
                Totais(r_.TotaisObservacao);
                if (r_.MarcadorObservacao)
                    Escreve(e_.Linha, Coluna(r_.MarcadorObservacao), kContinua, F::Comp17);
                NovaPagina();
            }
            std::string pedaco = rtl::Copy(o, 1, r_.Bloco);
            // With a Bloco of 100, a text of 230 characters gives two full lines and a third of 30
            // characters and 70 "*".
            pedaco += U_Geral::ReplicaCaractere(U'*', r_.Bloco - rtl::Length(pedaco));
            o = rtl::Copy(o, r_.Bloco + 1);
            Escreve(e_.Linha, Coluna(r_.ColunaObservacao), pedaco, F::Comp17);
            ++e_.Linha;
        }
        // Every page ends with its body lines filled.
        while (Usadas() < p_.ItensPagina) {
            Escreve(e_.Linha, Coluna(r_.ColunaObservacao), U_Geral::ReplicaCaractere(U'*', r_.Bloco), F::Comp17);
            ++e_.Linha;
        }
    }

    // The block style's text: a line of "*", "Obs:" and the memo, in lines
    // of 126; none for an empty memo.
    void MontaObservacao() {
        const std::string texto = rtl::Trim(f_.Memo1->Text());
        observacao_ = U_Geral::ReplicaTexto("*", kLinhaObservacao) + "Obs:" + texto;
        const int n = rtl::Length(observacao_);
        // Rounds up to whole lines. A memo of 122 characters makes 126 + 4 + 122 = 252, two lines;
        // one of 123 makes 253 and needs a third.
        linhasObservacao_ = texto.empty() ? 0 : (n + kLinhaObservacao - 1) / kLinhaObservacao;
    }

    // The next line of the block, its last one filled out with "X" (all "X"
    // once the text is used up).
    void LinhaObservacao() {
        const int n = rtl::Length(observacao_);
        if (n < kLinhaObservacao) observacao_ += U_Geral::ReplicaTexto("X", kLinhaObservacao - n);
        Escreve(e_.Linha, Coluna(r_.ColunaObservacao),
                f_.RemoveChar(rtl::Trim(rtl::Copy(observacao_, 1, kLinhaObservacao))), r_.FonteObservacao);
        // Cuts by the length before Trim and RemoveChar, so the lines written agree with the
        // number reserved. It also lets the loop in Itens end.
        observacao_ = rtl::Copy(observacao_, kLinhaObservacao + 1);
        ++e_.Linha;
    }

    // After the last item the text follows the items and "X" lines strike
    // out the rest of the item area; without a memo, the closing line.
    void FimDoBloco() {
        const bool semTexto = rtl::Trim(f_.Memo1->Text()).empty();
        if (semTexto && Usadas() < p_.ItensPagina && e_.Linha != p_.PrimeiraLinha) {
            Escreve(e_.Linha, Coluna(r_.ColunaSeparador), U_Geral::ReplicaCaractere(U'*', r_.Separador),
                    r_.FonteSeparador);
            ++e_.Linha;
        }
        // A full page already carries its text from Itens, and a page without items gets none.
        // With 20 lines, 10 items and 3 lines of text, 3 lines of text and 7 of "X" follow.
        if (Usadas() < p_.ItensPagina && e_.Linha != p_.PrimeiraLinha)
            while (!semTexto && Usadas() < p_.ItensPagina) LinhaObservacao();
    }

    TF& f_;
    const TRotina& r_;
    const TPagina& p_;
    db::TQuery& q_;
    TEstadoLayout e_;
    // Set only by Itens; Fecha places the marker from it.
    int ultimaLinha_ = 0;
    std::string consignatario_, destino_;
    double notaAnterior_ = 0;
    std::string observacao_;
    int linhasObservacao_ = 0;
};

}  // namespace

void Imprime(TF& f, const TRotina& r) {
    int comestivel = 0;
    bool primeira = true;
    // True selects Paginas[0], false Paginas[1]. The edible flag handed to the run comes from the
    // Consulta case alone and stays 0 in the others.
    switch (r.Escolha) {
        case TEscolha::Fixa: break;
        case TEscolha::CalculoFaturamento: primeira = U::MetodoC(); break;
        case TEscolha::Consulta:
            comestivel = U::ConsultaComestivel(f, r.Consulta);
            primeira = comestivel == 1;
            break;
        // The query is run but its answer is not used: the first page is kept.
        case TEscolha::Verifica: U::ConsultaComestivel(f, r.Consulta); break;
        case TEscolha::LayoutComestivel: primeira = f.layout_comestivel != 0; break;
    }
    TExecucao(f, r, r.Paginas[primeira ? 0 : 1], comestivel).Roda();
}

}  // namespace LayoutCompacto
