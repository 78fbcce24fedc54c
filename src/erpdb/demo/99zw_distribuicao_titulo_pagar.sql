-- The payable titles' distribution lines typed by the demo's clerk (KORVA,
-- employee 1): the cost objects of the industrial maintenance commitment
-- that the line dialog lets the clerk book on.
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 98201);
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 98202);
