-- The materials parameters of each company: the electricity connection
-- type and voltage group of its energy bills, and the species its inbound
-- invoices' titles take when the entry category names none.
CREATE TABLE KORVA_MAT.PARAMETRO_MATERIAIS (
  CODIGO_EMPRESA              NUMBER NOT NULL PRIMARY KEY,
  CODIGO_TIPO_LIGACAO         NUMBER,
  CODIGO_GRUPO_TENSAO         NUMBER,
  SEQUENCIAL_ESPECIE_DEFAULT  NUMBER
);
