-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  ACEITA_OBS_SUBCONTRATO       NUMBER(1),
  BAIRRO                       VARCHAR2(60),
  CRITERIO_APROVACAO_PARCELAS  VARCHAR2(1),
  ENDERECO                     VARCHAR2(100),
  ID_TRANSP_PARAMETROS_REGRAS  NUMBER,
  INSCRICAO_ESTADUAL           VARCHAR2(20),
  NUMERO                       VARCHAR2(10),
  UF                           VARCHAR2(2)
);
