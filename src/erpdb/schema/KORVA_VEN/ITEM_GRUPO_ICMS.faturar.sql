-- The ICMS group, the destination region and the CST of a group's line.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  SEQUENCIAL_GRUPO_ICMS        NUMBER,
  DESTINO                      NUMBER,
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3)
);
