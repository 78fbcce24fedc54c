-- Kinds of commission entries; OPERACAO 'C' credits the agent.
CREATE TABLE KORVA_FIN.ESPECIE_COMISSAO (
  SEQUENCIAL_ESPECIE_COMISSAO NUMBER NOT NULL PRIMARY KEY,
  NOME                        VARCHAR2(60),
  OPERACAO                    VARCHAR2(1)
);
