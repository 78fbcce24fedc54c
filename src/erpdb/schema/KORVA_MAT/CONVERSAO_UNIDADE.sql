-- The units a material may be bought or billed in besides its own, with the
-- factor from its own unit; the unit converted to stands in
-- UNIDADE_MEDIDA_CONVERSAO.
CREATE TABLE KORVA_MAT.CONVERSAO_UNIDADE (
  CODIGO_MATERIAL        VARCHAR2(20) NOT NULL,
  FATOR_CONVERSAO        NUMBER(15,6)
);
