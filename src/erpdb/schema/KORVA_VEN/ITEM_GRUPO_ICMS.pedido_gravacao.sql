-- The ICMS group a row belongs to and the destination region it applies to.
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD (
  SEQUENCIAL_GRUPO_ICMS  NUMBER,
  DESTINO                NUMBER
);
