-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  ATIVO_SAFE_TRACE            NUMBER(1),
  FONE                        VARCHAR2(20),
  ID_CIDADE_RAVEX             VARCHAR2(40),
  ID_INTEGRACAO_RAVEX         VARCHAR2(40),
  ID_UF_RAVEX                 VARCHAR2(40),
  REGIME_RICMS_DECRETO_49113  NUMBER(1)
);
