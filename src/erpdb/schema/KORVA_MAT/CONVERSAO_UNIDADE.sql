-- The units a material may be billed in besides its own, with the factor
-- from its own unit.
CREATE TABLE KORVA_MAT.CONVERSAO_UNIDADE (
  CODIGO_MATERIAL        VARCHAR2(20) NOT NULL,
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6) NOT NULL,
  FATOR_CONVERSAO        NUMBER(15,6)
);
