-- A transported document's kind (1 CT-e, 2 CT, 3 NF-e, 4 NF), its
-- unloading town, and for a document of no own CT-e or NF-e its key,
-- number, series, date, cargo value, issuer and recipient.
ALTER TABLE KORVA_FIS.MDFE_DOCUMENTO ADD (
  MODELO_TIPO                   NUMBER(1),
  MUNICIPIO_DESCARREGAMENTO_ID  NUMBER,
  CHAVE_ACESSO                  VARCHAR2(44),
  NUMERO                        NUMBER,
  SERIE                         VARCHAR2(3),
  DATA_EMISSAO                  DATE,
  VALOR_TOTAL_CARGA             NUMBER(15,2),
  EMITENTE_CNPJ                 VARCHAR2(14),
  EMITENTE_PIN_SUFRAMA          VARCHAR2(9),
  DESTINATARIO_ID_ENTIDADE      NUMBER
);
