-- A company's materials parameters: the species its inbound notes' titles
-- take when the entry category names none.
CREATE TABLE KORVA_MAT.PARAMETRO_MATERIAIS (
  CODIGO_EMPRESA              NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ESPECIE_DEFAULT  NUMBER
);
