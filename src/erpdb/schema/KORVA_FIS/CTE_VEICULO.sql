-- Vehicles of a CT-e, with the owner of a third party's vehicle.
CREATE TABLE KORVA_FIS.CTE_VEICULO (
  ID_CTE_VEICULO             NUMBER NOT NULL PRIMARY KEY,
  ID_CTE                     NUMBER NOT NULL,
  CODIGO_INTERNO             VARCHAR2(10),
  RENAVAM                    VARCHAR2(11),
  PLACA                      VARCHAR2(7),
  TARA                       NUMBER,
  CAPACIDADE_KG              NUMBER,
  CAPACIDADE_M3              NUMBER,
  TIPO_PROPRIEDADE_VEICULO   VARCHAR2(1),
  TIPO_RODADO                VARCHAR2(2),
  TIPO_CARROCERIA            VARCHAR2(2),
  UF                         VARCHAR2(2),
  PROPRIETARIO_TIPO_PESSOA   VARCHAR2(1),
  PROPRIETARIO_CPF_CNPJ      VARCHAR2(20),
  PROPRIETARIO_RNTRC         VARCHAR2(8),
  PROPRIETARIO_NOME          VARCHAR2(60),
  PROPRIETARIO_IE            VARCHAR2(20),
  PROPRIETARIO_UF            VARCHAR2(2)
);
