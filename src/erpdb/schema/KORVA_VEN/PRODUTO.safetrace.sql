-- The product's own bar code, used where it has no standard EAN-13.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  CODIGO_BARRA  VARCHAR2(30)
);
