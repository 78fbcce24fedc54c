-- Card operators by card network (REDE), with the entity that holds the
-- operator's CNPJ.
CREATE TABLE KORVA_PDV.CARTAO_OPERADORA (
  ID_CARTAO_OPERADORA  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  REDE                 VARCHAR2(60),
  ID_ENTIDADE          NUMBER
);
