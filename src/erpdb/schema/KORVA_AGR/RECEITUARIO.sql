-- The prescription of a single-unit pesticide product for a crop: the pest,
-- the dose per area unit and how, when and how often it is applied.
CREATE TABLE KORVA_AGR.RECEITUARIO (
  ID_RECEITUARIO          NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PRODUTO      NUMBER NOT NULL,
  ID_CULTURA              NUMBER NOT NULL,
  ID_PRAGA                NUMBER,
  ID_FORMA_APLICACAO      NUMBER,
  DOSE                    NUMBER(15,6),
  UNIDADE_MEDIDA_DOSE     VARCHAR2(6),
  UNIDADE_MEDIDA_AREA     VARCHAR2(6),
  DESCRICAO_UNIDADE_AREA  VARCHAR2(30),
  NUMERO_APLICACAO        NUMBER,
  FORMULACAO              VARCHAR2(100),
  CONCENTRACAO            VARCHAR2(100),
  EPOCA_APLICACAO         VARCHAR2(100),
  INTERVALO_SEGURANCA     VARCHAR2(100),
  MANEJO                  VARCHAR2(4000),
  RECOMENDACAO            VARCHAR2(4000)
);
