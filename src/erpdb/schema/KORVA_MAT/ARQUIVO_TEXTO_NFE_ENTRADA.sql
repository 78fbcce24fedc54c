-- The NF-e text generated for an inbound note.
CREATE TABLE KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA  NUMBER NOT NULL,
  NFE                      CLOB,
  DATA_CRIACAO             DATE,
  USUARIO_CRIACAO          VARCHAR2(30)
);
