-- What the native manager keeps on a document: its order category, its
-- payment form for the tax layouts, its emission purpose, the contingency
-- and the cancellation.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  CATEGORIA                   NUMBER,
  FORMA_PGTO_SEFAZ            VARCHAR2(2),
  DESC_MEIO_PAGAMENTO_SEFAZ   VARCHAR2(60),
  FINALIDADE_EMISSAO          NUMBER(1),
  CONTINGENCIA_JUSTIFICATIVA  VARCHAR2(256),
  CONTINGENCIA_DATA           DATE,
  JUSTIFICATIVA_CANCELAMENTO  VARCHAR2(256),
  MOTIVO_CANCELAMENTO         VARCHAR2(100),
  REIMPRIME_NOTA              NUMBER(1),
  ID_RECEPCAO_FISICA          NUMBER,
  SEQUENCIAL_PEDIDO_DESTINO   NUMBER
);
