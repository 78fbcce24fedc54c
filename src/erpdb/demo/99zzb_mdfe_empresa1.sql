-- The demo company issues its loads' MDF-e itself: it is registered as a
-- carrier under its own CNPJ (so "&Gerar MDFe" takes its lists), and list
-- 60001 has its driver (employee 9941001, his CPF on entity 9941001), so
-- that the manifest of the night's list carries a driver the tax service
-- accepts. The manager's "MDFe" tab then sends it to fat-sefaz, mails it,
-- previews its DAMDFE and cancels or closes it.
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, GERAR_CONHECIMENTO_TRANSPORTE,
  GERA_MDFE_AUTOMATICO, ID_ENTIDADE)
  SELECT 9941001, E.RAZAO_SOCIAL, E.CGC, 0, 0, 95001 FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 1;
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, UF)
  VALUES (9941001, 'VALDIR APARECIDO MORAES', '111.444.777-35', 'F', 'SP');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (9941001, 'VALDIR APARECIDO MORAES', 9941001);
-- The drivers of the demo's lists are active entities: an inactive one
-- refuses the list's tick on the billing tab.
UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE IN (9941001, 94002, 9850001);
UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 9941001 WHERE SEQUENCIAL_ROMANEIO = 60001;
COMMIT;
