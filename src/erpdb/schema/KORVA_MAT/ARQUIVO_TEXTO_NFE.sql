-- The NF-e text generated for an outbound invoice.
CREATE TABLE KORVA_MAT.ARQUIVO_TEXTO_NFE (
  SEQUENCIAL_NOTA_SAIDA  NUMBER NOT NULL,
  NFE                    CLOB,
  DATA_CRIACAO           DATE,
  USUARIO_CRIACAO        VARCHAR2(30)
);
