#include "billing/detail/TitulosReceber.h"

#include "billing/U_AprovacaoTituloPagarDetalhe.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_KORVA.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace billing_detail {

namespace {

// The titles browse created hidden, as every caller does, and released on
// the way out whatever happens.
class Navegador {
public:
    explicit Navegador(rtl::TComponent* owner) {
        vcl::CreateForm<TF_Titulo_Receber_Novo>(owner, F_Titulo_Receber_Novo);
        f_ = F_Titulo_Receber_Novo;
        f_->avulsa = false;
    }
    ~Navegador() {
        if (F_Titulo_Receber_Novo == f_) rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
        else delete f_;
    }
    Navegador(const Navegador&) = delete;
    Navegador& operator=(const Navegador&) = delete;
    TF_Titulo_Receber_Novo* operator->() const { return f_; }
    TF_Titulo_Receber_Novo_Detalhe& Detalhe() const { return *F_Titulo_Receber_Novo_Detalhe; }
    // The title query on one company and key with every status.
    void Abre(double empresa, double chave) const {
        db::TQuery& q = *f_->Q_Titulo_Receber;
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(empresa);
        q.ParamByName("CHAVE").SetAsFloat(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(p).SetAsString("S");
        q.Open();
    }
    // The detail shown by the caller, without its "&Novo".
    void MostraSemNovo() const {
        TF_Titulo_Receber_Novo_Detalhe& d = Detalhe();
        d.B_Novo->SetVisible(false);
        d.Novo1->SetVisible(false);
        d.Novo1->SetEnabled(false);
        d.ShowModal();
        db::TQuery& q = *f_->Q_Titulo_Receber;
        if (q.Active() && (q.State() == db::dsEdit || q.State() == db::dsInsert)) q.Cancel();
    }

private:
    TF_Titulo_Receber_Novo* f_ = nullptr;
};

// A key that finds no title: the list behind a title added by hand stays empty.
constexpr double kNenhum = -1;

// The payable approval shows the return's title and nothing can be changed.
void ConsultaTitulo(double SequencialTituloReceber, bool) {
    Navegador n(vcl::Application);
    n.Abre(U_KORVA::RetornaEmpresa().AsFloat(), SequencialTituloReceber);
    TF_Titulo_Receber_Novo_Detalhe& d = n.Detalhe();
    d.Novo1->SetVisible(false);
    d.Grava1->SetVisible(false);
    d.b_parcela->SetVisible(false);
    // Locked after the detail's own show, which opens the fields of the
    // title's situation.
    const rtl::TNotifyEvent mostra = d.OnShow;
    d.OnShow = [&d, mostra](rtl::TObject* Sender) {
        if (mostra) mostra(Sender);
        U_KORVA::HabilitaControles(&d, false);
        d.B_Sair->SetEnabled(true);
        d.DedureDBRadioGroup1->ReadOnly = true;
    };
    n->B_AlteraClick(n->B_Altera);
}

// The return wizard's new title, saved without a commit of its own: the
// wizard's step keeps it in its transaction.
void NovoTituloDevolucao(TF_DevolucaoMercadoriaAssistente& Owner) {
    Navegador n(&Owner);
    // The browse's first company row, not the combo's "<Todas>" it starts on.
    db::TQuery& empresas = *n->Q_Empresa;
    if (!empresas.Active()) empresas.Open();
    empresas.First();
    n.Abre(empresas.IsEmpty() ? 0 : empresas.FieldByName("CODIGO_EMPRESA").AsFloat(), 0);
    n->B_NovoClick(n->B_Novo);
}

// The collection instructions of the order's titles, written without a
// commit of their own: the wizard's step keeps them in its transaction.
void InstrucaoDevolucao(TF_DevolucaoMercadoriaAssistente& Owner, const U_DevolucaoMercadoriaAssistente::TInstrucaoDevolucao& Dados) {
    U_Instrucao_Titulo::TDevolucao d;
    d.SQLTitulos = Dados.SQLTitulos;
    d.SequencialPedido = Dados.SequencialPedido;
    d.CodigoInstrucao = Dados.CodigoInstrucao;
    d.DescricaoInstrucao = Dados.DescricaoInstrucao;
    d.Totais = {Dados.Empresa, Dados.TotalGeral, Dados.TotalDesconto, Dados.TotalDesconto2,
                Dados.TotalValorIcmsSt, Dados.DescontoSobrepreco, Dados.Composicao, Dados.Agrupado};
    if (TF_DevolucaoMercadoria* r = Owner.Devolucao()) {
        d.IdDevolucao = r->ID_DEVOLUCAO_PEDIDO;
        d.Tipo = r->DedureRadioGroup1->ItemIndex();
        d.Extensao = r->DedureRadioGroup2->ItemIndex();
        d.QuebraPeso = r->CheckBox1->Checked();
    }
    U_Instrucao_Titulo::InstrucoesDevolucao(&Owner, d);
}

bool TituloDevolucao() { return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao; }

}  // namespace

void NovoTituloNota(TF_Faturamento_Nota_Saida& Owner, const U_Faturamento_Nota_Saida::TDadosTitulo& Dados) {
    Navegador n(&Owner);
    n.Abre(0, kNenhum);
    db::TQuery& q = *n->Q_Titulo_Receber;
    q.Append();
    for (const auto& [campo, valor] : Dados) q.FieldByName(campo).SetValue(valor);
    n.Detalhe().DedureDBRadioGroup1->SetEnabled(false);
    n.MostraSemNovo();
}

void AlteraTituloNota(TF_Faturamento_Nota_Saida& Owner, double Empresa, double Chave) {
    Navegador n(&Owner);
    n.Abre(Empresa, Chave);
    if (n->Q_Titulo_Receber->IsEmpty()) return;
    n->Q_Titulo_Receber->Edit();
    n.MostraSemNovo();
}

void LigaTitulosReceber() {
    U_AprovacaoTituloPagarDetalhe::AbreTituloReceber = ConsultaTitulo;
    U_DevolucaoMercadoriaAssistente::AbreTituloReceber = NovoTituloDevolucao;
    U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo = InstrucaoDevolucao;
    U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = TituloDevolucao;
}

}  // namespace billing_detail
