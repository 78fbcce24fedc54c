-- What the text of the other kinds of CT-e and of the older layouts reads:
-- the pick-up place, the CT-e being substituted and the taker's own
-- document of a substitute, the annulled CT-e, and the road modal's
-- delivery forecast, full load, CIOT and driver.
ALTER TABLE KORVA_FIS.CTE ADD (
  RETIRADA_CPF_CNPJ            VARCHAR2(20),
  RETIRADA_NOME                VARCHAR2(60),
  RETIRADA_LOGRADOURO          VARCHAR2(200),
  RETIRADA_NUMERO              VARCHAR2(20),
  RETIRADA_BAIRRO              VARCHAR2(60),
  RETIRADA_CODIGO_MUNICIPIO    VARCHAR2(7),
  RETIRADA_MUNICIPIO           VARCHAR2(60),
  RETIRADA_UF                  VARCHAR2(2),
  CHAVE_ACESSO_SUBSTITUIDO     VARCHAR2(44),
  CTESUB_TOMADOR_ICMS          NUMBER(1),
  CTESUB_REF_NFE               VARCHAR2(44),
  CTESUB_REF_CTE               VARCHAR2(44),
  CTESUB_REF_CTE_ANULACAO      VARCHAR2(44),
  CTESUB_DOC_CNPJ              VARCHAR2(20),
  CTESUB_DOC_MODELO            VARCHAR2(2),
  CTESUB_DOC_SERIE             VARCHAR2(3),
  CTESUB_DOC_NUMERO            VARCHAR2(20),
  CTESUB_DOC_VALOR             NUMBER(15,2),
  CTESUB_DOC_DATA_EMISSAO      DATE,
  CHAVE_ACESSO_ANULADO         VARCHAR2(44),
  DATA_EMISSAO_ANULACAO        DATE,
  DATA_PREVISTA_ENTREGA        DATE,
  LOTACAO                      NUMBER(1),
  CIOT                         VARCHAR2(12),
  MOTORISTA_NOME               VARCHAR2(60),
  MOTORISTA_CPF                VARCHAR2(14)
);
