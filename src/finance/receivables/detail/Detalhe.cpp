#include "finance/receivables/detail/Detalhe.h"

#include <functional>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "foundation/C_DetailGrid2.h"
#include "foundation/detail/EditBase.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace receivables_detail {

db::TQuery& Titulo() { return *F_Titulo_Receber_Novo->Q_Titulo_Receber; }
db::TDataSource* FonteDoTitulo() { return F_Titulo_Receber_Novo ? F_Titulo_Receber_Novo->DS_Titulo_Receber : nullptr; }
db::TField& Campo(const char* nome) { return Titulo().FieldByName(nome); }
// False while the browse is gone (its controls' events still fire as it goes).
bool Editando() {
    return F_Titulo_Receber_Novo && (Titulo().State() == db::dsEdit || Titulo().State() == db::dsInsert);
}
bool Inserindo() { return F_Titulo_Receber_Novo && Titulo().State() == db::dsInsert; }

bool SemValor(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }
bool SemValor(const rtl::Variant& v) { return v.IsNullOrEmpty() || rtl::Trim(rtl::VarToStr(v)).empty(); }
double Numero(const db::TField& f) { return SemValor(f) ? 0 : f.AsFloat(); }
double Numero(const rtl::Variant& v) { return SemValor(v) ? 0 : v.AsFloat(); }

double Config(const char* nome) {
    const rtl::Variant v = U_KORVA::RetornaConfiguracao(nome);
    return SemValor(v) ? 0 : rtl::StrToFloatDef(rtl::VarToStr(v), 0);
}
std::string ConfigTexto(const char* nome) {
    return rtl::UpperCase(rtl::Trim(rtl::VarToStr(U_KORVA::RetornaConfiguracao(nome))));
}
std::string ConfigTextoOuVazio(const char* nome) {
    try {
        return ConfigTexto(nome);
    } catch (const std::exception&) {
        return {};
    }
}

db::TQuery* NovaConsulta(rtl::TComponent* owner, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = vcl::Make<db::TQuery>(owner, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

db::TDataSource* FonteDe(rtl::TComponent* owner, const char* nome, db::TDataSet* q) {
    auto* s = vcl::Make<db::TDataSource>(owner, nome).Get();
    s->SetDataSet(q);
    return s;
}

void Reabre(db::TQuery& q, std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    q.Close();
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

void Executa(const std::string& sql, std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

vcl::TColumn* Coluna(vcl::TDBGrid* g, const char* campo, const char* titulo, int largura) {
    return g->Columns.Add(campo, titulo, largura);
}

void Colunas(vcl::TDBGrid* g, std::initializer_list<ColunaGrade> colunas) {
    for (const ColunaGrade& c : colunas) Coluna(g, c.campo, c.titulo, c.largura);
}

void SomaNoRodape(vcl::TDBGrid* g, const char* campo, const char* formato) {
    g->FooterRowCount = 1;
    for (int i = 0; i < g->Columns.Count(); ++i)
        if (vcl::TColumn* c = g->Columns.Items(i); c->FieldName == campo) {
            c->Footer.ValueType = vcl::fvtSum;
            c->Footer.DisplayFormat = formato;
        }
}

Linha::Linha(std::initializer_list<const char*> linhas,
             std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
    q.Open();
}
double Linha::Numero(const char* campo) { return Vazia() ? 0 : receivables_detail::Numero(q.FieldByName(campo)); }
std::string Linha::Texto(const char* campo) { return Vazia() ? "" : q.FieldByName(campo).AsString(); }

bool TravaTituloAberto(const rtl::Variant& titulo, double bruto) {
    Linha t({"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO",
             "  FROM KORVA_FIN.TITULO_RECEBER T", " WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo", "   FOR UPDATE"},
            {{"titulo", titulo}});
    const oraemu::Decimal aberto = U_Geral::Exato(t.Numero("VALOR_ABERTO")).Round(2);
    if (t.Vazia() || Compare(aberto, oraemu::Decimal()) <= 0 ||
        Compare(aberto, U_Geral::Exato(bruto).Round(2)) < 0) {
        vcl::MessageDlg("Título receber inexistente nesta empresa ou já liquidado !", vcl::mtError,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        return false;
    }
    return true;
}

void ExigeTituloAberto(db::TDataSet& linha) {
    if (!TravaTituloAberto(linha.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value(),
                           Numero(linha.FieldByName("VALOR_BRUTO"))))
        throw rtl::EAbort("");
}

void Escrita(vcl::TCustomEdit* c, bool escreve) {
    if (!c) return;
    c->ReadOnly = !escreve;
    c->ParentColor = false;
    c->Color = escreve ? vcl::clWindow : vcl::clBtnFace;
}

void Habilitado(vcl::TControl* c, bool habilita, bool comCor) {
    if (!c) return;
    c->SetEnabled(habilita);
    if (!comCor) return;
    c->ParentColor = false;
    c->Color = habilita ? vcl::clWindow : vcl::clBtnFace;
}

PassoTransacao::PassoTransacao(const char* marca, bool mantemAberta)
    : base_(*db::TDatabase::Find("Data_Base")), marca_(marca), mantemAberta_(mantemAberta),
      propria_(!base_.InTransaction()) {
    if (propria_) base_.StartTransaction();
    base_.Savepoint(marca_);
}

PassoTransacao::PassoTransacao(const char* marca, const PassoTransacao& obra)
    : base_(obra.base_), marca_(marca), mantemAberta_(false), propria_(obra.propria_) {
    if (!base_.InTransaction()) base_.StartTransaction();
    base_.Savepoint(marca_);
}

void PassoTransacao::Desfaz() {
    if (!base_.InTransaction()) return;
    if (propria_ && !mantemAberta_)
        base_.Rollback();
    else
        base_.RollbackTo(marca_);
}

void PassoTransacao::DesfazGuardandoFalha() {
    try {
        Desfaz();
    } catch (...) {
        // The step's own failure is the one the user must see.
    }
}

namespace {

// In return mode the wizard's transaction is open and stays the wizard's.
bool NaTransacaoDoAssistente(const db::TQuery* q, bool devolucao) {
    const db::TDatabase* base = q ? q->Database() : nullptr;
    return devolucao && base && base->InTransaction();
}

// The edit bases' save or delete of `q` (post or delete, apply, commit
// hook), without their commit: behind a savepoint of the open transaction.
// On a failure the step goes back to its savepoint, `desfaz` puts the
// record as the clerk had it, and the failure is raised again.
void AplicaNoPasso(TF_DetailGrid2& form, db::TQuery* q, const char* marca, bool exclusao,
                   const std::function<void()>& desfaz) {
    PassoTransacao passo(marca);
    foundation_detail::GravaNaTransacaoAberta(q, form.OnCommit, exclusao,
                                              [&] { rtl::RunAll({[&] { passo.Desfaz(); }, desfaz}); });
}

}  // namespace

void ExcluiRegistro(TF_DetailGrid2& form, db::TQuery* q, bool devolucao) {
    if (!NaTransacaoDoAssistente(q, devolucao)) {
        form.ExcluiRegistro(q);
        return;
    }
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    // The cancelled cache brings the row back, as the form's own delete does.
    AplicaNoPasso(form, q, "EXCLUI_REGISTRO", true, [q] { q->CancelUpdates(); });
}

void SaiDaDataFocada(vcl::TCustomForm& form) {
    if (dynamic_cast<vcl::TDBDateEdit*>(form.ActiveControl())) foundation_detail::ExecutaOnExit(form, false);
}

void GravaRegistro(TF_DetailGrid2& form, bool devolucao) {
    if (!NaTransacaoDoAssistente(form.MainTable, devolucao)) {
        form.TF_DetailGrid2::Grava();
        return;
    }
    form.ExecutaOnExit();
    AplicaNoPasso(form, form.MainTable, "GRAVA_REGISTRO", false, [&form] { form.Altera(); });
}

}  // namespace receivables_detail
