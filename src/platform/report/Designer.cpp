#include "report/Designer.h"

#include "report/Report.h"
#include "report/Viewer.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace rpt {

namespace {

const char* NomeBanda(TBandType t) {
    switch (t) {
        case btTitle: return "Título";
        case btPageHeader: return "Cabeçalho";
        case btColumnHeader: return "Cabeçalho de Coluna";
        case btDetail: return "Detalhe";
        case btGroupHeader: return "Cabeçalho de Grupo";
        case btGroupFooter: return "Rodapé de Grupo";
        case btSummary: return "Sumário";
        case btPageFooter: return "Rodapé";
        case btSubDetail: return "Sub-Detalhe";
    }
    return "";
}

std::string Numero(double v) { return rtl::IntToStr(int64_t(v + (v < 0 ? -0.5 : 0.5))); }

}  // namespace

TDesigner::TDesigner(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("RB_Designer");
    SetWindowState(wsMaximized);
    Position = poScreenCenter;
    ClientWidth = 1000;
    ClientHeight = 680;
    TPanel* barra = Make<TPanel>(this, this, "pnlBotoes").Align(alTop).Height(34);
    int esquerda = 4;
    auto botao = [&](const char* nome, const char* titulo, std::function<void()> acao) {
        TSpeedButton* b = Make<TSpeedButton>(this, barra, nome).Caption(titulo).Bounds(esquerda, 4, 96, 26);
        esquerda += 100;
        b->OnClick = [acao](rtl::TObject*) { acao(); };
        return b;
    };
    btnNovoTexto = botao("btnNovoTexto", "Novo Texto", [this] { NovoTexto(); });
    btnNovoCampo = botao("btnNovoCampo", "Novo Campo", [this] { NovoCampo(); });
    btnRemover = botao("btnRemover", "Remover", [this] { Remover(); });
    btnAplicarModelo = botao("btnAplicarModelo", "Aplicar Modelo", [this] { AplicarModelo(); });
    btnVisualizar = botao("btnVisualizar", "Visualizar", [this] { Visualizar(); });
    btnAbrir = botao("btnAbrir", "Abrir...", [this] {
        TOpenDialog dlg(nullptr);
        dlg.Filter = "Modelos (*.json)|*.json";
        if (dlg.Execute()) AbrirArquivo(dlg.FileName);
    });
    btnSalvar = botao("btnSalvar", "Salvar...", [this] {
        TSaveDialog dlg(nullptr);
        dlg.Filter = "Modelos (*.json)|*.json";
        dlg.DefaultExt = "json";
        if (dlg.Execute()) SalvarArquivo(dlg.FileName);
    });
    btnFechar = botao("btnFechar", "Fechar", [this] { SetModalResult(mrCancel); });

    TPanel* esquerdo = Make<TPanel>(this, this, "pnlElementos").Align(alLeft).Width(300);
    lstElementos = Make<TListBox>(this, esquerdo, "lstElementos").Align(alClient);
    lstElementos->OnClick = [this](rtl::TObject*) { Selecionado(); };
    TPanel* propriedades = Make<TPanel>(this, esquerdo, "pnlPropriedades").Align(alBottom).Height(200);
    int topo = 6;
    auto campo = [&](const char* nome, const char* rotulo) {
        Make<TLabel>(this, propriedades, std::string("lbl") + nome).Caption(rotulo).Pos(6, topo + 3);
        TEdit* e = Make<TEdit>(this, propriedades, std::string("edt") + nome).Bounds(90, topo, 200, 21);
        topo += 24;
        return e;
    };
    edtEsquerda = campo("Esquerda", "Esquerda");
    edtTopo = campo("Topo", "Topo");
    edtLargura = campo("Largura", "Largura");
    edtAltura = campo("Altura", "Altura");
    edtTexto = campo("Texto", "Texto");
    edtCampo = campo("Campo", "Campo");
    edtPipeline = campo("Pipeline", "Dados");
    btnAplicar = Make<TSpeedButton>(this, propriedades, "btnAplicar").Caption("Aplicar").Bounds(90, topo, 96, 24);
    btnAplicar->OnClick = [this](rtl::TObject*) { Aplicar(); };

    memModelo = Make<TMemo>(this, this, "memModelo").Align(alLeft).Width(360);
    Visualizacao = Make<TppViewer>(this, this, "Visualizacao").Align(alClient);
}

void TDesigner::SetReport(TCustomReport* r) {
    report_ = r;
    Visualizacao->SetReport(nullptr);
    Listar();
    modified_ = false;
}

void TDesigner::Listar() {
    lstElementos->Clear();
    linhas_.clear();
    memModelo->Lines.SetText(report_ ? report_->Template.SaveToText() : std::string());
    if (!report_) return;
    for (int b = 0; b < report_->BandCount(); ++b) {
        TBand* banda = report_->Bands(b);
        lstElementos->Items.Add(std::string(NomeBanda(banda->BandType())) +
                                (banda->Name().empty() ? std::string() : " (" + banda->Name() + ")"));
        linhas_.push_back(banda);
        for (int e = 0; e < banda->ElementCount(); ++e) {
            TElement* el = banda->Elements(e);
            std::string texto = el->ClassName();
            if (auto* t = dynamic_cast<TLabelElement*>(el)) texto += ": " + t->Caption();
            if (auto* d = dynamic_cast<TDataTextElement*>(el)) texto += ": [" + d->Data.DataField + "]";
            lstElementos->Items.Add("    " + (el->Name().empty() ? std::string() : el->Name() + " ") + texto);
            linhas_.push_back(el);
        }
    }
}

TElement* TDesigner::ElementoSelecionado() const {
    const int i = lstElementos->ItemIndex();
    return i >= 0 && i < int(linhas_.size()) ? dynamic_cast<TElement*>(linhas_[size_t(i)]) : nullptr;
}

TBand* TDesigner::BandaSelecionada() const {
    const int i = lstElementos->ItemIndex();
    if (i < 0 || i >= int(linhas_.size())) return nullptr;
    if (auto* b = dynamic_cast<TBand*>(linhas_[size_t(i)])) return b;
    TElement* e = ElementoSelecionado();
    return e ? e->Band() : nullptr;
}

void TDesigner::Selecionado() {
    TElement* e = ElementoSelecionado();
    for (vcl::TEdit* ed : {edtEsquerda, edtTopo, edtLargura, edtAltura, edtTexto, edtCampo, edtPipeline}) ed->Clear();
    if (!e) return;
    edtEsquerda->SetText(Numero(e->Left));
    edtTopo->SetText(Numero(e->Top));
    edtLargura->SetText(Numero(e->Width));
    edtAltura->SetText(Numero(e->Height));
    if (auto* t = dynamic_cast<TLabelElement*>(e)) edtTexto->SetText(t->Caption());
    if (auto* d = dynamic_cast<TDataTextElement*>(e)) {
        edtCampo->SetText(d->Data.DataField);
        if (d->Data.DataPipeline) edtPipeline->SetText(d->Data.DataPipeline->UserName.empty()
                                                           ? d->Data.DataPipeline->Name()
                                                           : d->Data.DataPipeline->UserName);
    }
}

void TDesigner::Alterado() {
    modified_ = true;
    const int i = lstElementos->ItemIndex();
    Listar();
    if (i >= 0 && i < lstElementos->Items.Count()) lstElementos->SetItemIndex(i);
}

void TDesigner::Aplicar() {
    TElement* e = ElementoSelecionado();
    if (!e) return;
    auto numero = [](vcl::TEdit* ed, double atual) {
        return double(rtl::StrToIntDef(rtl::Trim(ed->Text()), int(atual)));
    };
    e->Left = numero(edtEsquerda, e->Left);
    e->Top = numero(edtTopo, e->Top);
    e->Width = numero(edtLargura, e->Width);
    e->Height = numero(edtAltura, e->Height);
    if (auto* t = dynamic_cast<TLabelElement*>(e)) t->SetCaption(edtTexto->Text());
    if (auto* d = dynamic_cast<TDataTextElement*>(e)) {
        d->Data.DataField = rtl::Trim(edtCampo->Text());
        // The data by the pipeline's name, as templates name it; the
        // element keeps its own when the name is found nowhere.
        const std::string nome = rtl::Trim(edtPipeline->Text());
        if (!nome.empty() && report_)
            if (TPipeline* p = FindPipeline(*report_, nome)) d->Data.DataPipeline = p;
    }
    Alterado();
}

TBand* TDesigner::BandaParaNovo() {
    if (TBand* b = BandaSelecionada()) return b;
    return report_->Band(btDetail);
}

void TDesigner::NovoTexto() {
    if (!report_) return;
    auto* t = new TLabelElement(report_);
    t->SetBand(BandaParaNovo());
    t->SetCaption("Texto");
    Alterado();
}

void TDesigner::NovoCampo() {
    if (!report_) return;
    auto* d = new TDataTextElement(report_);
    d->SetBand(BandaParaNovo());
    Alterado();
}

void TDesigner::Remover() {
    TElement* e = ElementoSelecionado();
    if (!e) return;
    e->Free();
    Alterado();
}

void TDesigner::AplicarModelo() {
    if (!report_) return;
    report_->Template.LoadFromText(memModelo->Lines.Text());
    modified_ = true;
    Listar();
}

void TDesigner::Visualizar() {
    if (!report_) return;
    report_->Generate();
    Visualizacao->SetReport(report_);
}

void TDesigner::AbrirArquivo(const std::string& arquivo) {
    if (!report_) return;
    report_->Template.FileName = arquivo;
    report_->Template.LoadFromFile();
    modified_ = true;
    Listar();
}

void TDesigner::SalvarArquivo(const std::string& arquivo) {
    if (!report_ || !AllowSaveToFile) return;
    report_->Template.FileName = arquivo;
    report_->Template.SaveToFile();
}

bool TDesigner::CloseQuery() {
    if (!vcl::TForm::CloseQuery()) return false;
    bool pode = true;
    if (modified_ && OnCloseReport) OnCloseReport(this, pode);
    return pode;
}

}  // namespace rpt
