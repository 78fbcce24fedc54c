-- The product's ICMS group, its gross weight per unit and how its volumes
-- are described on the invoice.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  SEQUENCIAL_GRUPO_ICMS  NUMBER,
  PESO_BRUTO             NUMBER(15,4),
  ESPECIE_VOLUME         VARCHAR2(30),
  MARCA                  VARCHAR2(30)
);
