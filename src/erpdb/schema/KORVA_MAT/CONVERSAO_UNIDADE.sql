-- The units a material may be billed in besides its own, with the factor
-- from its own unit. A conversion an XML posting learns names only the
-- unit converted to, so the billing unit may be empty.
CREATE TABLE KORVA_MAT.CONVERSAO_UNIDADE (
  CODIGO_MATERIAL        VARCHAR2(20) NOT NULL,
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6),
  FATOR_CONVERSAO        NUMBER(15,6)
);
