-- The customer's contacts, billing town and state, mail box, ledger
-- account, landmark, label model and kind, as the return invoices read them.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  SEQUENCIAL_TIPO_CLIENTE   NUMBER,
  SEQUENCIAL_MODELO_ROTULO  NUMBER,
  E_MAIL                    VARCHAR2(200),
  FAX                       VARCHAR2(20),
  CIDADE_COBRANCA           VARCHAR2(100),
  CAIXA_POSTAL              VARCHAR2(20),
  UF_COBRANCA               VARCHAR2(2),
  E_MAIL_COBRANCA           VARCHAR2(200),
  FONE_COBRANCA             VARCHAR2(20),
  FAX_COBRANCA              VARCHAR2(20),
  CAIXA_POSTAL_COBRANCA     VARCHAR2(20),
  CODIGO_CONTA_CONTABIL     NUMBER,
  PONTO_REFERENCIA          VARCHAR2(200)
);
