#include "printlayouts/certificates/LayoutDuplo.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace LayoutDuplo {

namespace {

namespace U = U_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr int kMaisReservadas = 8;

class TExecucao {
public:
    TExecucao(TF& f, const TRotina& r, const TPagina& p) : f_(f), r_(r), p_(p), q_(*f.Q_Relatorio) {}

    void Roda() {
        q_.First();
        consignatario_ = Campo("CONSIGNATARIO");
        destino_ = Campo("DESTINO");
        embarcador_ = Campo("EMBARCADOR");
        linha_ = p_.PrimeiraLinha;
        fim_ = p_.PrimeiraLinha + p_.LinhasPagina;
        observacao_ = rtl::Trim(f_.Memo1->Text());
        const int n = rtl::Length(observacao_);
        // One line a chunk at the foot of the area; a text too long for the
        // reservation gets none and follows the items.
        if (n > kMaisReservadas * r_.Largura) {
            reservadas_ = 0;
            ultimoEnchimento_ = p_.PrimeiraLinha;
        } else {
            reservadas_ = (n + r_.Largura - 1) / r_.Largura;
            ultimoEnchimento_ = fim_ - 1 - reservadas_;
        }
        const int primeiraPagina = p_.LinhasPagina - reservadas_;

        while (!q_.Eof()) {
            ++impressos_;
            if (impressos_ + reservadas_ > p_.LinhasPagina && linha_ == fim_) Fecha(Laco);
            Item();
            q_.Next();
            ++linha_;
            // This design prints no "DIVERSOS", but the dialog decides it
            // once for its whole life, so the first row must be in place for
            // the layouts printed after this one.
            f_.Consignatario_Ini = consignatario_;
            f_.Destino_Ini = destino_;
            f_.VerificaDiversos();
            // The first page's observation, in its reserved lines.
            if (impressos_ == primeiraPagina)
                while (!observacao_.empty() && linha_ > ultimoEnchimento_ && linha_ < fim_) Pedaco();
        }
        if (impressos_ != primeiraPagina) observacao_ = rtl::Trim(f_.Memo1->Text());
        if (p_.ObservacaoCorrida)
            ObservacaoCorrida();
        else
            Observacao();
        Totais(Final);
    }

private:
    std::string Campo(const char* nome) { return q_.FieldByName(nome).AsString(); }
    int Coluna(int c) const { return c + p_.Deslocamento; }
    void Escreve(int linha, int coluna, const std::string& texto, bool normal = false) {
        f_.RDprint1->ImpF(linha, Coluna(coluna), texto,
                          normal ? rdprint::TFonte{rdprint::normal} : rdprint::TFonte{rdprint::comp17});
    }

    void Item() {
        if (r_.ColunaCodigo) Escreve(linha_, r_.ColunaCodigo, Campo("CODIGO_PRODUTO_SIF"));
        const double peso = q_.FieldByName("PESO").AsFloat();
        const double quantidade = q_.FieldByName("QUANTIDADE").AsFloat();
        Escreve(linha_, p_.Descricao, Campo("DESCRICAO"));
        Escreve(linha_, p_.Peso, U::FormataPeso(peso));
        Escreve(linha_, p_.Quantidade, U::FormataQuantidade(quantidade));
        Escreve(linha_, p_.Embalagem, Campo("NATUREZA_VOLUME"));
        quantidade_ += quantidade;
        peso_ += peso;
    }

    // The next chunk of the observation, by position, trimmed and with its
    // line breaks blanked (empty once the text is used up).
    void Pedaco() {
        Escreve(linha_, r_.ColunaPedaco ? r_.ColunaPedaco : p_.Descricao,
                f_.RemoveChar(rtl::Trim(rtl::Copy(observacao_, 1, r_.Largura))));
        observacao_ = rtl::Copy(observacao_, r_.Largura + 1);
        ++linha_;
    }
    void Enchimento(int coluna = 0) {
        Escreve(linha_, coluna ? coluna : p_.Descricao, U_Geral::ReplicaCaractere(U'x', r_.Largura));
        ++linha_;
    }

    void Fecha(TFecho fecho) {
        Totais(fecho);
        f_.RDprint1->Novapagina();
        linha_ = p_.PrimeiraLinha;
        peso_ = quantidade_ = 0;
    }

    // Filler lines down to the reservation and the chunks after it, on as
    // many pages as the text takes.
    void Observacao() {
        while (!observacao_.empty() || linha_ < fim_) {
            if (linha_ == fim_) Fecha(AposItens);
            if (linha_ <= ultimoEnchimento_)
                Enchimento();
            else
                Pedaco();
        }
    }

    // The chunks directly under the last item while they fit above the
    // reservation's last line, then one filler line while the area has a
    // line left; what does not fit goes on a new page as the design's
    // observation does.
    void ObservacaoCorrida() {
        while (!observacao_.empty() && linha_ < ultimoEnchimento_) Pedaco();
        if (!observacao_.empty()) {
            Fecha(AposItens);
            Observacao();
        } else if (linha_ - p_.PrimeiraLinha < p_.LinhasPagina && linha_ <= ultimoEnchimento_) {
            Enchimento(r_.ColunaEnchimentoCorrido);
        }
    }

    void Totais(TFecho fecho) {
        const TPosicoes& pos = *p_.Blocos[fecho];
        auto escreve = [&](int linha, const std::string& texto) {
            const TCampo& c = pos[size_t(linha - 1)];
            Escreve(c.Linha, c.Coluna, texto, c.Normal);
        };
        const rtl::TDateTime hoje = rtl::Date();
        const std::string serie = f_.edSerie->Text();
        escreve(1, Campo("NOTAS"));
        escreve(2, r_.SerieTres && serie == "1" ? "3" : serie);
        escreve(3, U::FormataPeso(peso_));
        escreve(4, U::FormataQuantidade(quantidade_));
        if (f_.edGrau1->Text() != "0") escreve(5, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
        escreve(6, Campo("PONTO_EMBARQUE"));
        escreve(7, Campo("REMETENTE"));
        escreve(8, r_.Firma ? r_.Firma : Campo("MARCA"));
        escreve(9, consignatario_);
        const std::string sif = f_.EdtSif->Text();
        escreve(10, "SIF - " + (!r_.SifDaLinha && !rtl::Trim(sif).empty() ? sif : Campo("SIF")));
        escreve(11, embarcador_);
        const std::string meio = f_.edMeioTransporte->Text();
        escreve(12, !meio.empty() ? meio : "ROD: " + f_.edPlaca->Text());
        escreve(13, Campo("DESTINO"));
        if (U::TemHoraLacre(f_))
            escreve(14, rtl::TimeToStr(f_.DedureDateTimeEdit3->Time()));
        else if (r_.SemLacre)
            escreve(14, r_.SemLacre);
        escreve(15, f_.edNumeroLacre->Text());
        escreve(16, rtl::FormatFloat("00", double(f_.edVias->Value())));
        escreve(17, U_Geral::AlinhaDireita(Campo("PONTO_EMBARQUE"), 30));
        escreve(18, rtl::FormatDateTime("dd", hoje));
        TDataHoraDecodificada partes;
        U_Geral::DecodificaDataHora(partes, hoje);
        escreve(19, U_Geral::MesExtenso(uint8_t(partes.Mes)));
        escreve(20, rtl::FormatDateTime(r_.Ano, hoje));
    }

    TF& f_;
    const TRotina& r_;
    const TPagina& p_;
    db::TQuery& q_;
    std::string consignatario_, destino_, embarcador_, observacao_;
    int linha_ = 0, fim_ = 0, impressos_ = 0, reservadas_ = 0, ultimoEnchimento_ = 0;
    double peso_ = 0, quantidade_ = 0;
};

}  // namespace

void Imprime(TF& f, const TRotina& r) {
    if (r.Prepara) r.Prepara(f);
    const bool comestivel = U::ConsultaComestivel(f, r.Consulta) == 1;
    TExecucao(f, r, comestivel ? r.Comestivel : r.NaoComestivel).Roda();
}

}  // namespace LayoutDuplo
