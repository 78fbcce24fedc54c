-- The lines of the warehouse reception file being imported: each session's
-- own rows, gone when the import's transaction ends, so the summary and the
-- checks see this file's lines only.
CREATE GLOBAL TEMPORARY TABLE KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (
  CODIGO_PRODUTO       VARCHAR2(30),
  QUANTIDADE           NUMBER(15,3),
  UNIDADE              VARCHAR2(10),
  PESO                 NUMBER(15,3),
  CODIGO_BARRAS        VARCHAR2(60),
  CARGA                VARCHAR2(30),
  SEQUENCIAL_PEDIDO    VARCHAR2(30),
  LINHA_ENTREGA        VARCHAR2(30)
) ON COMMIT DELETE ROWS;
