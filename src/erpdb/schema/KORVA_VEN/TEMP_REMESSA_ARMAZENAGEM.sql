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
-- Each line's check looks its bar code up among the file's lines; the totals
-- sum a product's lines.
CREATE INDEX KORVA_VEN.IX_TEMP_REMESSA_ARM_BARRAS ON KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (TRIM(CODIGO_BARRAS));
CREATE INDEX KORVA_VEN.IX_TEMP_REMESSA_ARM_PRODUTO ON KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO);
