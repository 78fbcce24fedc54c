-- The company's payables parameters: changes allowed after approval, the
-- most days a title may fall due after its emission, the approvals a title
-- needs.
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  ALTERA_TITULO_PAGAR           NUMBER(1),
  DIAS_VENCIMENTO_FUTURO_PAGAR  NUMBER,
  QTDE_APROVACAO_FINANCEIRA     NUMBER
);
