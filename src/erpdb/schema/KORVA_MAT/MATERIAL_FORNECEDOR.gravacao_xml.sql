-- What an XML posting records with a new supplier-product link: the
-- material's name and its own unit.
ALTER TABLE KORVA_MAT.MATERIAL_FORNECEDOR ADD (
  DESCRICAO              VARCHAR2(200),
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6)
);
